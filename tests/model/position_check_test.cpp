/*
 * Checks which fault PositionCheck reports for tables that play can reach and for tables that it
 * cannot. Games in progress come from played(), which makes legal moves on a fixed deal, so the
 * same table returns on each run. The parameterized cases turn such a game into a PlainTable,
 * change it, turn it back into a Position and compare the fault. The remaining tests build their
 * tables directly, to reach faults in face-down counts, run order, level and stock counters.
 */
#include "model/position_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/deck.h"
#include "model/plain_table.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using Fault = PositionCheck::Fault;

// A game in progress at `level`: the opening of a deal, two deals and a few moves.
Position played(int level) {
    Position p = Position::opening(*Deck::forDeal(11, level));
    for (int d = 0; d < 2; ++d) {
        Move m = Move::deal();
        p.apply(m, false);
    }
    for (int step = 0; step < 20; ++step) {
        for (int from = 0; from < kColumns; ++from) {
            for (int to = 0; to < kColumns; ++to) {
                // Read again for each target, because a move just made changes what the source
                // column can still lift.
                const int n = p.column(from).movableLength();
                // Empty targets are passed over, so a run is only placed on another card.
                if (n > 0 && p.canMove(from, to, n) && !p.column(to).empty()) {
                    Move m = Move::run(from, to, n);
                    p.apply(m, false);
                }
            }
        }
    }
    return p;
}

TEST(PositionCheck, GamesInProgressPass) {
    for (int level = 1; level <= 3; ++level) {
        const Position p = played(level);
        EXPECT_EQ(PositionCheck::check(p, level), Fault::None) << level;
        EXPECT_EQ(PositionCheck::levelOf(p), level);
        for (int other = 1; other <= 3; ++other) {
            if (other != level) {
                EXPECT_EQ(PositionCheck::check(p, other), Fault::Cards);
            }
        }
    }
    // Eight runs of 13 Spades are the full 104 cards, so a finished table with empty columns and
    // no stock still passes at level 1.
    Position withRuns = test::table({}, "", 8);
    EXPECT_EQ(PositionCheck::check(withRuns, 1), Fault::None);
}

// Each case damages a game in progress in one way.
struct Damage {
    const char* name;
    void (*apply)(PlainTable&);
    Fault fault;
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

class Damaged : public ::testing::TestWithParam<Damage> {};

TEST_P(Damaged, IsTold) {
    PlainTable t = PlainTable::from(played(2));
    GetParam().apply(t);
    const std::optional<Position> p = t.toPosition();
    // The damaged table must still convert, so that the fault is found by the check and not by the
    // conversion.
    ASSERT_TRUE(p);
    EXPECT_EQ(PositionCheck::check(*p, 2), GetParam().fault);
}

// On a tie the leftmost column wins, since only a longer one replaces it. The reference points
// into the table and lasts until that column's vector changes.
PlainCard& lastOfFullest(PlainTable& t) {
    size_t best = 0;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].size() > t.columns[best].size()) best = i;
    }
    return t.columns[best].back();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Damaged,
    ::testing::Values(
        Damage{"ACardMissing", [](PlainTable& t) { t.columns[0].pop_back(); }, Fault::Cards},
        Damage{"ACardTwice", [](PlainTable& t) { t.columns[1].push_back(t.columns[1].front()); },
               Fault::Cards},
        Damage{"ASuitOfAnotherLevel", [](PlainTable& t) { lastOfFullest(t).suit = "Club"; },
               Fault::Cards},
        Damage{"ARankChanged",
               [](PlainTable& t) {
                   PlainCard& c = lastOfFullest(t);
                   // Moves to the next rank and wraps the King to the Ace: 5 % 13 + 1 is 6, 13 %
                   // 13 + 1 is 1. The result is always a valid rank but never the old one.
                   c.rank = c.rank % 13 + 1;
               },
               Fault::Cards},
        Damage{"AStockDealLost", [](PlainTable& t) { t.stock.resize(t.stock.size() - 10); },
               Fault::Cards},
        Damage{"FaceDownAboveFaceUp", [](PlainTable& t) { lastOfFullest(t).faceUp = false; },
               Fault::FaceDown},
        Damage{"FaceUpUnderFaceDown", [](PlainTable& t) { t.columns[7].front().faceUp = true; },
               Fault::FaceDown},
        // Fewer face-down cards than the opening left, but nothing face up above them.
        Damage{"OnlyFaceDownCardsInAColumn",
               [](PlainTable& t) {
                   size_t c = 0;
                   while (c < 9 && (t.columns[c].empty() || t.columns[c].front().faceUp)) ++c;
                   // Moving the face-up cards to the next column keeps the table's set of cards
                   // unchanged, so the fault is FaceDown and not Cards.
                   while (t.columns[c].back().faceUp) {
                       t.columns[c + 1].push_back(t.columns[c].back());
                       t.columns[c].pop_back();
                   }
               },
               Fault::FaceDown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PositionCheck, NoMoreFaceDownCardsThanTheOpeningLeft) {
    // The opening leaves five face-down cards in the first four columns, four in the others.
    const Position p = Position::opening(*Deck::forDeal(3, 1));
    ASSERT_EQ(PositionCheck::check(p, 1), Fault::None);
    Position swapped = p;
    // Column 4 now holds five face-down cards where the opening left four. The cards are still the
    // same, so only the face-down count can fail.
    std::swap(swapped.column(0), swapped.column(4));
    EXPECT_EQ(PositionCheck::check(swapped, 1), Fault::FaceDown);
}

TEST(PositionCheck, RunsReadAceToKing) {
    Position p = test::table({}, "", 7);
    CompletedRun run;
    // Filled backwards: index 0 gets rank 13 and index 12 gets rank 1. With the seven good runs
    // the cards still add up, which leaves the order as the fault.
    for (int k = 0; k < kRunLength; ++k) run[size_t(k)] = Card(Suit::Spade, kRunLength - k, true);
    p.addCompletedRun(run);
    EXPECT_EQ(PositionCheck::check(p, 1), Fault::Run);
    // The reversed run is still there, so this also shows that a bad level is reported ahead of a
    // bad run.
    EXPECT_EQ(PositionCheck::check(p, 0), Fault::Level);
}

TEST(PositionCheck, CountersAgreeWithTheStock) {
    const Position p = played(1);  // two deals made
    // The stock holds 30 cards after two deals, so 104 - 30 = 74 have left it and three deals
    // remain. Each call below changes a single number, so each one is shown to matter.
    EXPECT_TRUE(PositionCheck::countersAgree(p, 74, 3, 3));
    EXPECT_FALSE(PositionCheck::countersAgree(p, 64, 3, 3));
    EXPECT_FALSE(PositionCheck::countersAgree(p, 74, 4, 3));
    EXPECT_FALSE(PositionCheck::countersAgree(p, 74, 3, 5));
}

}  // namespace
}  // namespace tf::model
