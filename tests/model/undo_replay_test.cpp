// Taking a recorded history back on the table: true records come back to where play began,
// and a record that says what its move did not do is refused before it changes the table.
#include "model/undo_replay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "model/deck.h"
#include "model/position_check.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::table;

// Undoing history from now, last move first, has to give start again.
struct Game {
    Position start, now;
    std::vector<Move> history;
};

// A random game of `steps` legal actions from a deal's opening.
Game play(int seed, int level, bool mixed, int steps) {
    Game g;
    g.start = g.now = Position::opening(*Deck::forDeal(seed, level));
    std::mt19937 rng(static_cast<unsigned>(seed));
    for (int step = 0; step < steps; ++step) {
        std::vector<Move> legal;
        for (int from = 0; from < kColumns; ++from) {
            for (int to = 0; to < kColumns; ++to) {
                for (int n = 1; n <= g.now.column(from).size(); ++n) {
                    // Each run length is tried for each pair of columns, and canMove alone
                    // decides, so the choice below is even among legal moves, not among columns.
                    if (g.now.canMove(from, to, n)) legal.push_back(Move::run(from, to, n));
                }
            }
        }
        // A deal replaces the whole list, so the pick below cannot miss it. It comes when no run
        // can move, or else about one time in ten, which leaves room for long play between deals.
        if (g.now.canDeal() && (legal.empty() || rng() % 10 == 0)) legal = {Move::deal()};
        // A stuck or finished game ends early, so the history can be shorter than steps.
        if (legal.empty()) break;
        Move m = legal[rng() % legal.size()];
        // The move is recorded only after apply has filled in its flip and completions; stored
        // before, it would be an untrue record.
        g.now.apply(m, mixed);
        g.history.push_back(m);
    }
    return g;
}

// Plays 36 games, twelve at each level, with mixed suits on the even seeds, and takes each one
// back in full.
TEST(UndoReplay, TrueHistoriesComeBackToTheOpening) {
    int flips = 0, runs = 0;
    for (int level = 1; level <= 3; ++level) {
        for (int seed = 1; seed <= 12; ++seed) {
            const Game g = play(seed, level, seed % 2 == 0, 300);
            for (const Move& m : g.history) {
                flips += m.flipped;
                // Counts moves that completed something, not runs: a deal that finishes two
                // columns at once adds one.
                runs += m.completed != 0;
            }
            const std::optional<Position> bottom = UndoReplay::toBottom(g.now, g.history, level);
            ASSERT_TRUE(bottom) << "level " << level << " seed " << seed;
            EXPECT_EQ(*bottom, g.start);
        }
    }
    // Without flips and completed runs in the histories, the comparisons above would pass without
    // ever undoing one.
    EXPECT_GT(flips, 50);
    EXPECT_GT(runs, 0);
}

// Each case says one thing about a move that is not what happened.
struct Lie {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits
    // only.
    const char* name;
    std::vector<std::string> columns;  // the table after the move
    const char* stock;
    // Runs already on the pile after the move; a record that claims a completion needs at least
    // one here to be believable.
    int runs;
    Move move;
};

void PrintTo(const Lie& c, std::ostream* os) {
    *os << c.name;
}

// Builds a record with its consequences set by hand, true or not. completed and uncovered are bit
// masks by column, so 1u << 0 speaks of column 0.
Move run(int from, int to, int count, bool flipped = false, unsigned completed = 0,
         unsigned uncovered = 0) {
    Move m = Move::run(from, to, count);
    m.flipped = flipped;
    m.completed = static_cast<uint16_t>(completed);
    m.uncovered = static_cast<uint16_t>(uncovered);
    return m;
}

Move dealThat(unsigned completed) {
    Move m = Move::deal();
    m.completed = static_cast<uint16_t>(completed);
    return m;
}

class Lying : public ::testing::TestWithParam<Lie> {};

TEST_P(Lying, IsRefusedAndLeavesTheTable) {
    const Lie& c = GetParam();
    const Position p = table(c.columns, c.stock, c.runs);
    // The undo works on a copy, so that a refusal which had already moved a card would show up
    // against p.
    Position q = p;
    EXPECT_FALSE(UndoReplay::undoExactly(q, c.move));
    EXPECT_EQ(q, p);
}

// Ten cards, one for each column: exactly one deal still in the stock.
const char* const kDeal = "As 2s 3s 4s 5s 6s 7s 8s 9s Ts";

// Each table is as it stands after the claimed move, and each record contradicts it. With a full
// spade run still lying in column 0, for example, a move onto that column cannot have left
// completed at 0, since the run would have gone to the pile. Likewise, 50 cards in the stock are
// all five deals, so none can have been made yet.
INSTANTIATE_TEST_SUITE_P(
    Records, Lying,
    ::testing::Values(
        // 9s came off column 1 onto the Ten: the 7 it left cannot have been the card it turned
        // up, with the 8 face up above it, and an empty column turns nothing up.
        Lie{"AFlipUnderAFaceUpCard", {"Ts 9s", "-3h 8c 7d"}, "", 0, run(1, 0, 1, true)},
        Lie{"AFlipOfAnEmptyColumn", {"Ts 9s", ""}, "", 0, run(1, 0, 1, true)},
        Lie{"MoreCardsThanMoved", {"Kh Ts 9s", "8d"}, "", 0, run(1, 0, 2)},
        Lie{"NotAMoveTheRulesAllow", {"8d 9s", "7c"}, "", 0, run(1, 0, 1)},
        Lie{"MoreCardsThanTheColumnHolds", {"Ts"}, "", 0, run(1, 0, 3)},
        Lie{"ARunNotOnThePile", {"Ts 9s", "8d"}, "", 0, run(1, 0, 1, false, 1u << 0)},
        Lie{"ACompletionInAnotherColumn", {"Ts 9s", "8d"}, "", 1, run(1, 0, 1, false, 1u << 1)},
        Lie{"AMoveThatWouldHaveCompletedARun",
            {"Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s As", ""},
            "",
            0,
            run(1, 0, 1)},
        Lie{"AnUncoveredCardThatIsNotAlone",
            {"-4h 5h 6c", ""},
            "",
            1,
            run(1, 0, 1, false, 1u << 0, 1u << 0)},
        Lie{"ADealOfAFullStock",
            {"Ts", "9s"},
            "As 2s 3s 4s 5s 6s 7s 8s 9s Ts As 2s 3s 4s 5s 6s 7s 8s 9s Ts As 2s 3s 4s 5s 6s 7s 8s "
            "9s Ts As 2s 3s 4s 5s 6s 7s 8s 9s Ts As 2s 3s 4s 5s 6s 7s 8s 9s Ts",
            0,
            Move::deal()},
        Lie{"ADealOntoAnEmptyColumn",
            {"Ts", "9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", ""},
            kDeal,
            0,
            Move::deal()},
        Lie{"ADealOfAFaceDownCard",
            {"Ts", "9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "-As"},
            kDeal,
            0,
            Move::deal()},
        Lie{"ADealThatCompletedARunNotOnThePile",
            {"Ts", "9s", "8s", "7s", "6s", "5s", "4s", "3s", "2s", "As"},
            kDeal,
            0,
            dealThat(1u << 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoReplay, AHistoryIsRefusedAtItsFirstUntrueRecordAndAtTheWrongLevel) {
    const Game g = play(5, 2, false, 200);
    ASSERT_GT(g.history.size(), 20u);
    // The unchanged history has to pass first; otherwise the refusals below would prove nothing
    // about the changed record.
    ASSERT_TRUE(UndoReplay::toBottom(g.now, g.history, 2));
    EXPECT_FALSE(UndoReplay::toBottom(g.now, g.history, 3)) << "tables on the way are checked";
    // The undo starts from the last record, so the lie at the end is met at once and the one at
    // index 0 only after all the others are taken back. With 21 records the places are 0, 10 and
    // 20.
    for (const size_t at : {size_t{0}, g.history.size() / 2, g.history.size() - 1}) {
        std::vector<Move> told = g.history;
        // Columns use bits 0 to 9, so bit 10 claims a completion in a column that does not exist.
        // It is added to the true bits, and told is copied afresh each time, so just one record is
        // false.
        told[at].completed = static_cast<uint16_t>(told[at].completed | (1u << 10));
        EXPECT_FALSE(UndoReplay::toBottom(g.now, told, 2)) << "record " << at;
    }
}

}  // namespace
}  // namespace tf::model
