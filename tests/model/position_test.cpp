/*
 * Tests how Position applies moves and deals, refuses illegal ones, compares games and takes steps
 * back. apply() writes what a step caused into the Move it is given, and undo() needs that same
 * Move to restore the table, so the tests keep the applied Move and not the one they asked for.
 * The parameterized cases compare exact tables written as text, while random play checks card
 * counts and faces after each step and then undoes whole games in reverse order, comparing raw
 * bytes.
 */
#include "model/position.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/deck.h"
#include "model/rules.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::columnTexts;
using test::table;
using test::text;

// Lets a case list only its first columns: the rest become empty strings, which is what
// columnTexts gives for empty columns.
std::vector<std::string> tenColumns(std::vector<std::string> c) {
    c.resize(kColumns);
    return c;
}

// ---------------------------------------------------------------------------------------------
// What a move and a deal do, and that undo takes exactly that back.

struct ApplyCase {
    const char* name;
    std::vector<std::string> before;
    const char* stock;
    Move action;
    bool mixedSuit;
    std::vector<std::string> after;
    // Speaks of the column the cards were lifted from. A card turned up because a run left is
    // reported in uncovered instead.
    bool flipped;
    // Bit i stands for column i: 0b10000100 means that columns 2 and 7 each completed a run.
    unsigned completed;
    // Same bits as completed, set only where the run's departure turned a face-down card up. It
    // stays 0 when the card below was already face up or the column became empty.
    unsigned uncovered;
    std::string firstRun;  // the pile's first run after the action, Ace first; "" for none
};

// GoogleTest calls this to print a parameter, so a failing case shows its name and not a dump of
// the struct.
void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class Applying : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(Applying, PlaysTheActionAndUndoesItExactly) {
    const ApplyCase& c = GetParam();
    const Position start = table(c.before, c.stock);
    ASSERT_TRUE(start.isLegal(c.action));
    Position p = start;
    // apply() fills in this copy. The case's own action stays as written, and the copy is what
    // undo() is given below.
    Move m = c.action;
    p.apply(m, c.mixedSuit);
    EXPECT_EQ(columnTexts(p), tenColumns(c.after));
    EXPECT_EQ(m.flipped, c.flipped);
    EXPECT_EQ(m.completed, c.completed);
    EXPECT_EQ(m.uncovered, c.uncovered);
    std::string run;
    // Only the first run is spelled out. When a deal completes several, the count below covers the
    // others.
    if (p.completedRuns() > 0) {
        for (Card k : p.completedRun(0)) {
            if (!run.empty()) run += ' ';
            run += text(k);
        }
    }
    EXPECT_EQ(run, c.firstRun);
    // The starting tables have no completed runs, so the pile must hold exactly one run for each
    // bit set.
    EXPECT_EQ(p.completedRuns(), std::popcount(c.completed));
    if (c.action.isDeal()) {
        EXPECT_EQ(p.dealsLeft(), start.dealsLeft() - 1);
    }

    p.undo(m);
    // Compared as text first, because a difference there is readable. The equality after it also
    // covers what the texts leave out, such as the stock and the completed runs.
    EXPECT_EQ(columnTexts(p), columnTexts(start));
    EXPECT_TRUE(p == start);
}

const char* const kSpadesKingToTwo = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s";
const char* const kSpadeRun = "As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks";

std::string join(const char* a, const char* b) {
    return std::string(a) + " " + b;
}

// In CompletionUncoversAFaceDownCard the Ace leaves 9d on column 1, which turns up (flipped), and
// completes the run on column 0, whose Kc then turns up (uncovered bit 0). SourceColumnIsNotTested
// lifts 5c off a full mixed King-to-Ace, yet that run stays: a move looks for a completion only
// where the cards land. A deal looks at each column it deals to, as DealCompletesInEveryColumn
// shows with runs in columns 2 and 7. A mixed run keeps the faces its cards had, so "-Qs -Kh" end
// the pile's text and undo can put them back face down.
INSTANTIATE_TEST_SUITE_P(
    Actions, Applying,
    ::testing::Values(ApplyCase{"MoveTurnsUpTheSourcesNewLastCard",
                                {"-5s -9h 4h", "5c"},
                                "",
                                Move::run(0, 1, 1),
                                false,
                                {"-5s 9h", "5c 4h"},
                                true,
                                0,
                                0,
                                ""},
                      ApplyCase{"MoveEmptyingItsSource",
                                {"4h", "5c"},
                                "",
                                Move::run(0, 1, 1),
                                false,
                                {"", "5c 4h"},
                                false,
                                0,
                                0,
                                ""},
                      ApplyCase{"PartOfARunIntoAnEmptyColumn",
                                {"-3d 7h 6h 5h", ""},
                                "",
                                Move::run(0, 1, 2),
                                false,
                                {"-3d 7h", "6h 5h"},
                                false,
                                0,
                                0,
                                ""},
                      ApplyCase{"CompletionUncoversAFaceDownCard",
                                {join("-2d -Kc", kSpadesKingToTwo), "-9d As"},
                                "",
                                Move::run(1, 0, 1),
                                false,
                                {"-2d Kc", "9d"},
                                true,
                                0b1,
                                0b1,
                                kSpadeRun},
                      ApplyCase{"CompletionUncoversAFaceUpCard",
                                {join("5d", kSpadesKingToTwo), "As"},
                                "",
                                Move::run(1, 0, 1),
                                false,
                                {"5d", ""},
                                false,
                                0b1,
                                0,
                                kSpadeRun},
                      ApplyCase{"CompletionEmptiesTheColumn",
                                {kSpadesKingToTwo, "3h As"},
                                "",
                                Move::run(1, 0, 1),
                                false,
                                {"", "3h"},
                                false,
                                0b1,
                                0,
                                kSpadeRun},
                      ApplyCase{"MixedRunTakesItsFaceDownCards",
                                {"-5d -Kh -Qs Jh Ts 9s 8c 7s 6d 5s 4s 3h 2s", "Ac"},
                                "",
                                Move::run(1, 0, 1),
                                true,
                                {"5d", ""},
                                false,
                                0b1,
                                0b1,
                                "Ac 2s 3h 4s 5s 6d 7s 8c 9s Ts Jh -Qs -Kh"},
                      ApplyCase{"SameMoveWithoutMixedSuits",
                                {"-5d -Kh -Qs Jh Ts 9s 8c 7s 6d 5s 4s 3h 2s", "Ac"},
                                "",
                                Move::run(1, 0, 1),
                                false,
                                {"-5d -Kh -Qs Jh Ts 9s 8c 7s 6d 5s 4s 3h 2s Ac", ""},
                                false,
                                0,
                                0,
                                ""},
                      ApplyCase{"SourceColumnIsNotTested",
                                {"Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h As 5c", "6d"},
                                "",
                                Move::run(0, 1, 1),
                                true,
                                {"Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h As", "6d 5c"},
                                false,
                                0,
                                0,
                                ""},
                      ApplyCase{"DealOntoEmptyColumns",
                                {"", "-4c 9s"},
                                "2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qs Qs Qs Qs Qs Qs Qs Qs Qs Qs",
                                Move::deal(),
                                false,
                                {"2h", "-4c 9s 3h", "4h", "5h", "6h", "7h", "8h", "9h", "Th", "Jh"},
                                false,
                                0,
                                0,
                                ""},
                      ApplyCase{"DealCompletesInEveryColumn",
                                {"", "", join("-4c", kSpadesKingToTwo), "", "", "", "",
                                 "Kh Qh Jh Th 9h 8h "
                                 "7h 6h 5h 4h 3h 2h"},
                                "2d 3d As 4d 5d 6d 7d Ah 8d 9d",
                                Move::deal(),
                                false,
                                {"2d", "3d", "4c", "4d", "5d", "6d", "7d", "", "8d", "9d"},
                                false,
                                0b10000100,
                                0b100,
                                kSpadeRun},
                      ApplyCase{"DealCompletesAMixedRun",
                                {"Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h"},
                                "Ad 3d 3d 3d 3d 3d 3d 3d 3d 3d",
                                Move::deal(),
                                true,
                                {"", "3d", "3d", "3d", "3d", "3d", "3d", "3d", "3d", "3d"},
                                false,
                                0b1,
                                0,
                                "Ad 2h 3s 4h 5s 6h 7s 8h 9s Th Js Qh Ks"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Position, RefusesIllegalActions) {
    const Position p = table({"-5s 9h 8s 7h", "8d", "", "6s 5s 4h", "5c"});
    EXPECT_TRUE(p.canMove(0, 1, 1));
    EXPECT_FALSE(p.canMove(0, 1, 2));  // 8s 7h is no run
    // Column 2 is empty and takes any run, so only the face-down 5s among the four cards can be
    // the reason for the refusal.
    EXPECT_FALSE(p.canMove(0, 2, 4));  // a face-down card
    EXPECT_TRUE(p.canMove(3, 4, 1));
    EXPECT_FALSE(p.canMove(3, 4, 2));  // 5s 4h changes suit
    EXPECT_FALSE(p.canMove(3, 1, 1));  // 4h on an 8
    EXPECT_TRUE(p.canMove(3, 2, 1));
    EXPECT_FALSE(p.canMove(0, 0, 1));  // onto itself
    EXPECT_FALSE(p.canMove(2, 0, 1));  // nothing to lift
    // Columns count from 0 to 9, so 10 is the first index past the table.
    EXPECT_FALSE(p.canMove(0, 10, 1));
    EXPECT_FALSE(p.canDeal());  // the stock is empty
}

// Ace at index 0 and King at index 12, all face up.
CompletedRun runOf(Suit s) {
    CompletedRun run{};
    for (int rank = 1; rank <= kRunLength; ++rank) run[size_t(rank - 1)] = Card(s, rank, true);
    return run;
}

// Two tables are the same game ahead when all that play can reach is the same; which runs have
// left, and in which order, is not part of it.
TEST(Position, SamePlayLooksOnlyAtWhatIsLeftToPlay) {
    const std::vector<std::string> columns = {"-5s 9h 8s", "8d", "Kd", "6s 5s 4h", "5c",
                                              "Qh",        "Jc", "Tc", "9d",       "3c"};
    const std::string stock = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s";
    // Adds the runs in the order given, so two calls can differ in nothing but that order. The
    // columns and stock are fixed here, which is why the cases that change them build their own
    // table.
    auto withRuns = [&](std::vector<Suit> suits) {
        Position p = table(columns, stock);
        for (Suit s : suits) EXPECT_TRUE(p.addCompletedRun(runOf(s)));
        return p;
    };
    const Position base = withRuns({Suit::Spade, Suit::Heart});
    const Position swapped = withRuns({Suit::Heart, Suit::Spade});
    EXPECT_TRUE(base.samePlay(swapped));
    // Equality does see the order of the runs, so samePlay is the looser of the two comparisons.
    EXPECT_FALSE(base == swapped);

    struct Differs {
        const char* what;
        Position other;
    };
    Position dealt = base;
    Move deal = Move::deal();
    ASSERT_TRUE(dealt.isLegal(deal));
    dealt.apply(deal, false);
    const Differs cases[] = {
        {"a card turned up", [&] {
             std::vector<std::string> turned = columns;
             // The same cards in the same places, with only the 5s face up instead of face down.
             // That alone opens other moves later.
             turned[0] = "5s 9h 8s";
             Position p = table(turned, stock);
             p.addCompletedRun(runOf(Suit::Spade));
             p.addCompletedRun(runOf(Suit::Heart));
             return p;
         }()},
        {"another stock", [&] {
             // Only the last two cards trade places. The stock holds the same cards, but 4s and 5s
             // would land on each other's columns.
             Position p = table(columns, "Ks Qs Js Ts 9s 8s 7s 6s 4s 5s");
             p.addCompletedRun(runOf(Suit::Spade));
             p.addCompletedRun(runOf(Suit::Heart));
             return p;
         }()},
        {"one run fewer", withRuns({Suit::Spade})},
        {"the stock dealt", dealt},
    };
    for (const Differs& c : cases) {
        // Asked both ways round, so that the answer cannot depend on which table is the one asked.
        EXPECT_FALSE(base.samePlay(c.other)) << c.what;
        EXPECT_FALSE(c.other.samePlay(base)) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Random play: every position on the way comes back byte for byte.

struct Played {
    // A full copy of the table as it was before the move, which the undo must reproduce.
    Position before;
    // Stored after apply() has filled it in. Without the recorded flips and completions it could
    // not be undone.
    Move move;
};

std::vector<Move> legalActions(const Position& p) {
    std::vector<Move> out;
    for (int from = 0; from < kColumns; ++from) {
        for (int to = 0; to < kColumns; ++to) {
            // Tries each count up to the whole column, face-down cards included, and leaves it to
            // canMove to refuse those that cannot be lifted.
            for (int n = 1; n <= p.column(from).size(); ++n) {
                if (p.canMove(from, to, n)) out.push_back(Move::run(from, to, n));
            }
        }
    }
    // The deal must stay the last entry: the random play leaves it out by drawing from all but the
    // last.
    if (p.canDeal()) out.push_back(Move::deal());
    return out;
}

// The stock, the completed runs at 13 cards each and the columns together. Play only moves cards
// between these, so the sum must stay at kCards.
int cardsOnTable(const Position& p) {
    int n = static_cast<int>(p.stock().size()) + kRunLength * p.completedRuns();
    for (int i = 0; i < kColumns; ++i) n += p.column(i).size();
    return n;
}

bool facesArePrefix(const Position& p) {
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = p.column(i);
        for (int k = 0; k < c.size(); ++k) {
            // Face-down cards fill the places below firstUp() and face-up cards the rest. A single
            // card on the wrong side of that border fails.
            if (c.at(k).faceUp() != (k >= c.firstUp())) return false;
        }
        // Places past the column's end must hold no card. A card left behind there would not show
        // in play, but it would break the byte comparison after an undo.
        for (int k = c.size(); k < kColumnCapacity; ++k) {
            if (c.at(k).isCard()) return false;
        }
    }
    return true;
}

TEST(Position, RandomPlayUndoesByteForByte) {
    // Totals over all 90 games (three levels, 30 seeds each), checked at the end so that the test
    // cannot pass without having met these events.
    int completions = 0, deals = 0, flips = 0;
    for (int level = 1; level <= 3; ++level) {
        for (int seed = 1; seed <= 30; ++seed) {
            // Even seeds play with mixed-suit completion, odd ones without, so each level gets 15
            // games of either kind.
            const bool mixed = seed % 2 == 0;
            const Position start = Position::opening(*Deck::forDeal(seed, level));
            // Levels stay below 7, so each pair of seed and level gets its own sequence: seed 1 at
            // level 1 gives 8, seed 30 at level 3 gives 213. A failure can be repeated from the
            // two numbers in its message.
            std::mt19937 rng(unsigned(seed * 7 + level));
            Position p = start;
            std::vector<Played> line;
            for (int step = 0; step < 400; ++step) {
                const std::vector<Move> legal = legalActions(p);
                if (legal.empty()) break;
                // Favour moves that do something over the stock, so the stock lasts the game.
                Move m = legal[rng() % legal.size()];
                // A drawn deal is kept about one time in eight. Otherwise a move is drawn from all
                // entries but the last, which is the deal. When the deal is the only legal action
                // it is always kept.
                if (m.isDeal() && legal.size() > 1 && rng() % 8 != 0)
                    m = legal[rng() % (legal.size() - 1)];
                line.push_back({p, m});
                // Applied to the stored Move and not to m, because the record itself has to carry
                // what undo() needs.
                p.apply(line.back().move, mixed);
                const Move& done = line.back().move;
                completions += std::popcount(done.completed);
                deals += done.isDeal();
                flips += done.flipped;
                // Checked after each step and not only at the end, so a lost or doubled card is
                // caught at the step that caused it.
                ASSERT_EQ(cardsOnTable(p), kCards);
                ASSERT_TRUE(facesArePrefix(p));
            }
            // Goes back from the last step to the first, since a Move can only be undone on the
            // table it led to.
            while (!line.empty()) {
                p.undo(line.back().move);
                // Stricter than ==: each byte of the Position must match, so leftovers in unused
                // places count as a difference too.
                ASSERT_EQ(std::memcmp(&p, &line.back().before, sizeof(Position)), 0)
                    << "level " << level << " seed " << seed << " at " << line.size();
                line.pop_back();
            }
            // With all steps taken back the table must be the opening again. This also holds for a
            // game that had no legal action to begin with.
            EXPECT_EQ(std::memcmp(&p, &start, sizeof(Position)), 0);
        }
    }
    // The play reached what it is meant to cover.
    EXPECT_GT(completions, 0);
    EXPECT_GT(deals, 100);
    EXPECT_GT(flips, 100);
}

}  // namespace
}  // namespace tf::model
