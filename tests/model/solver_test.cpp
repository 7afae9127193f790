/*
 * Runs the solver on whole deals, a game in progress and small hand-built tables, and holds its
 * verdicts and lines against the rules of the table model. A long winning line is replayed from
 * its own start position by Line::wins, so one wrong move in it fails the test. The later tests
 * put the same solve behind SolverThread: start hands over position and limits, cancel asks for an
 * early end, and wait gives the result. Tables come from a deal number or are written out card by
 * card, so every run meets the same positions.
 */
#include "model/solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/deck.h"
#include "model/line.h"
#include "model/solver_thread.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using namespace std::chrono_literals;
using Verdict = Solver::Verdict;

// Wide limits for solves that are expected to finish; a test that needs another stop changes
// single fields of the copy it gets.
Solver::Limits generous() {
    Solver::Limits l;
    l.time = 120s;
    l.memoryBytes = size_t{64} << 20;
    return l;
}

// Seven runs are on the pile; what is left reads King down to Ace in alternating suits.
Position lastRunInMixedSuits() {
    // The Ace on column 1 fits the Two that ends column 0, so one move finishes the eighth run if
    // suits may mix.
    std::vector<std::string> cols(kColumns, "");
    cols[0] = "Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h";
    cols[1] = "As";
    return test::table(cols, "", 7);
}

// The level comes first here, while Deck::forDeal takes the number first: DealCase{2, 6} is deal 6
// at level 2.
struct DealCase {
    int level;
    int64_t number;
};

class SolvedDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(SolvedDeal, LineReplaysToEightRuns) {
    const Position start = Position::opening(*Deck::forDeal(GetParam().number, GetParam().level));
    const Solver::Result r = Solver(false, generous()).solve(start);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(Line::wins(start, r.line, false)) << Line::text(r.line);
    EXPECT_GT(r.nodes, 0u);
    // The moves come back with what they caused, as the table model plays them.
    Position p = start;
    for (const Move& m : r.line) {
        // apply writes what the move caused into the move itself, so it gets a copy and the
        // solver's record stays as it was for the comparison.
        Move again = m;
        p.apply(again, false);
        EXPECT_EQ(again, m);
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DealCase.
void PrintTo(const DealCase& c, std::ostream* os) {
    *os << "level " << c.level << " deal " << c.number;
}

INSTANTIATE_TEST_SUITE_P(Deals, SolvedDeal,
                         ::testing::Values(DealCase{1, 1}, DealCase{1, 2}, DealCase{1, 15},
                                           DealCase{2, 1}, DealCase{2, 6}, DealCase{3, 9}));

TEST(Solver, SolvesAGameInProgress) {
    const Position opening = Position::opening(*Deck::forDeal(4, 2));
    const Solver::Result first = Solver(false, generous()).solve(opening);
    ASSERT_EQ(first.verdict, Verdict::Winnable);
    // Taking the first 40 moves of a shorter line would be undefined behaviour, so the length is
    // asserted before the span is cut.
    ASSERT_GT(first.line.size(), 40u);
    // Forty moves into that game, with deals made and cards turned.
    const std::optional<Position> midway =
        Line::replay(opening, std::span(first.line).first(40), false);
    ASSERT_TRUE(midway);
    const Solver::Result r = Solver(false, generous()).solve(*midway);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(Line::wins(*midway, r.line, false));
}

TEST(Solver, MixedSuitsDecideWhetherTheLastRunCompletes) {
    const Position p = lastRunInMixedSuits();
    const Solver::Result mixed = Solver(true, generous()).solve(p);
    ASSERT_EQ(mixed.verdict, Verdict::Winnable);
    EXPECT_EQ(mixed.line, (std::vector<Move>{[] {
                  Move m = Move::run(1, 0, 1);
                  // completed holds one bit per column: 1 is bit 0, for column 0, where the Ace
                  // lands.
                  m.completed = 1;
                  return m;
              }()}));
    // Without them the thirteen cards never form a run: every position is searched.
    const Solver::Result oneSuit = Solver(false, generous()).solve(p);
    EXPECT_EQ(oneSuit.verdict, Verdict::NotWinnable);
    // No stop reason means that no limit cut the search short, so the verdict rests on having
    // tried everything.
    EXPECT_EQ(oneSuit.stop, Solver::Stop::None);
}

TEST(Solver, DealsWithEmptyColumns) {
    // Nine empty columns; the Ace that completes the last run is in the stock.
    std::vector<std::string> cols(kColumns, "");
    cols[0] = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s";
    // A deal lays its ten cards on columns 0 to 9 in turn: the Ace lands on the Two in column 0,
    // and the nine fives go to the empty columns.
    const Position p = test::table(cols, "As 5h 5h 5h 5h 5h 5h 5h 5h 5h", 7);
    const Solver::Result r = Solver(false, generous()).solve(p);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(Line::wins(p, r.line, false));
    EXPECT_TRUE(r.line.back().isDeal());
}

TEST(Solver, AWonPositionNeedsNoMove) {
    const Solver::Result r = Solver(false).solve(test::table({}, "", 8));
    EXPECT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(r.line.empty());
}

TEST(Solver, StopsAtTheNodeBudgetWithinItsMemory) {
    // A hard four-suit deal.
    const Position start = Position::opening(*Deck::forDeal(105, 3));
    Solver::Limits l = generous();
    l.nodes = 2'000'000;
    l.memoryBytes = size_t{16} << 20;
    const Solver::Result r = Solver(false, l).solve(start);
    EXPECT_EQ(r.verdict, Verdict::Undecided);
    EXPECT_EQ(r.stop, Solver::Stop::Nodes);
    // The budget may be overshot, but by less than 100,000: with a limit of 2,000,000 the count
    // has to lie between 2,000,000 and 2,099,999.
    EXPECT_GE(r.nodes, l.nodes);
    EXPECT_LT(r.nodes, l.nodes + 100'000);
    EXPECT_GT(r.memoryBytes, 0u);
    EXPECT_LE(r.memoryBytes, l.memoryBytes);
}

TEST(SolverThread, CancelEndsAHardSolve) {
    SolverThread t;
    EXPECT_FALSE(t.result());
    Solver::Limits l = generous();
    l.time = 3600s;  // only the cancel can end it soon
    t.start(Position::opening(*Deck::forDeal(105, 3)), false, l);
    EXPECT_TRUE(t.running());
    // Gives the solve a moment to get going, so that the cancel meets a search at work.
    std::this_thread::sleep_for(20ms);
    t.cancel();
    const std::optional<Solver::Result> r = t.wait();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->verdict, Verdict::Undecided);
    EXPECT_EQ(r->stop, Solver::Stop::Cancelled);
    EXPECT_FALSE(t.running());
    // wait does not use the result up; it can still be read here, whereas before start there was
    // none.
    EXPECT_TRUE(t.result());
}

TEST(SolverThread, ANewStartReplacesTheRunningSolve) {
    SolverThread t;
    Solver::Limits l = generous();
    l.time = 3600s;
    t.start(Position::opening(*Deck::forDeal(105, 3)), false, l);
    // This position is won in one move, which tells the two solves apart: wait has to give this
    // answer and not that of the hard deal.
    t.start(lastRunInMixedSuits(), true, generous());
    const std::optional<Solver::Result> r = t.wait();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->verdict, Verdict::Winnable);
    EXPECT_EQ(r->line.size(), 1u);
}

TEST(SolverThread, DestructionCancels) {
    Solver::Limits l = generous();
    l.time = 3600s;
    SolverThread t;
    t.start(Position::opening(*Deck::forDeal(105, 3)), false, l);
    // Leaving the scope must not wait an hour.
}

}  // namespace
}  // namespace tf::model
