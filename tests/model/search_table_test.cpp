#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "model/deck.h"
#include "model/position_hash.h"
#include "model/search_board.h"
#include "model/search_budget.h"
#include "model/transposition_table.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

TEST(PositionHash, ColumnOrderMattersOnlyWhileADealIsLeft) {
    Position p = Position::opening(*Deck::forDeal(12, 3));
    Move d = Move::deal();
    p.apply(d, false);
    const uint64_t h = PositionHash::of(p, true);

    // A deal lays card i on column i, so with deals left a shuffle is another position...
    Position shuffled = p;
    std::swap(shuffled.column(0), shuffled.column(7));
    std::swap(shuffled.column(3), shuffled.column(9));
    EXPECT_NE(PositionHash::of(shuffled, true), h);
    // ...and with the stock empty it is the same one.
    Position bare = p, bareShuffled = shuffled;
    bare.setStock({});
    bareShuffled.setStock({});
    EXPECT_EQ(PositionHash::of(bareShuffled, true), PositionHash::of(bare, true));
    // The loose hash of the searches that only look for a win ignores the order throughout.
    EXPECT_EQ(PositionHash::of(shuffled, false), PositionHash::of(p, false));

    Position turned = p;
    turned.column(2).closeLast();
    EXPECT_NE(PositionHash::of(turned, true), h);

    Position dealt = p;
    Move again = Move::deal();
    dealt.apply(again, false);
    dealt.undo(again);
    EXPECT_EQ(PositionHash::of(dealt, true), h);
    EXPECT_NE(PositionHash::combine(0, 3), PositionHash::combine(0, 4));

    // Two equal columns do not cancel each other out.
    const Position twins = test::table({"5s 4s", "5s 4s"});
    const Position none = test::table({});
    EXPECT_NE(PositionHash::of(twins, true), PositionHash::of(none, true));
}

TEST(TranspositionTable, RemembersWithinItsBudgetAndNeverInventsAVisit) {
    constexpr size_t kBudget = size_t{1} << 20;
    TranspositionTable t(kBudget);
    std::mt19937_64 rng(5);
    std::vector<uint64_t> keys(200'000);
    for (uint64_t& k : keys) k = rng();
    for (uint64_t k : keys) EXPECT_TRUE(t.visit(k));  // keys are distinct (64 random bits)
    EXPECT_LE(t.bytes(), kBudget);
    EXPECT_GT(t.replaced(), 0u);  // the budget was too small for all of them
    // The last ones are still there.
    for (size_t i = keys.size() - 1000; i < keys.size(); ++i) EXPECT_FALSE(t.visit(keys[i]));
    // Zero, which marks a free way inside, is a hash like any other.
    EXPECT_TRUE(t.visit(0));
    EXPECT_FALSE(t.visit(0));
}

// The searches follow a move card by card; a board set up afresh must agree at every step.
TEST(SearchBudget, ASliceEndsAtItsShareAndTheWholeGoesOn) {
    const auto later = SearchBudget::Clock::now() + std::chrono::hours(1);
    SearchBudget whole(later, 100'000, {});
    ASSERT_TRUE(whole.spend(30'000));

    // Its own share ends it, and the positions spent on it count for the whole.
    SearchBudget slice = whole.slice(50'000);
    while (slice.spend(1000)) {
    }
    EXPECT_EQ(slice.stopped(), SearchStop::Nodes);
    whole.rejoin(slice);
    EXPECT_EQ(whole.stopped(), SearchStop::None);
    EXPECT_GE(whole.nodes(), 80'000u);
    EXPECT_LT(whole.nodes(), 90'000u);

    // A share larger than what is left ends where the whole does, and that ends the whole.
    SearchBudget last = whole.slice(1'000'000);
    while (last.spend(1000)) {
    }
    whole.rejoin(last);
    EXPECT_EQ(whole.stopped(), SearchStop::Nodes);
    EXPECT_GE(whole.nodes(), 100'000u);
    EXPECT_LT(whole.nodes(), 110'000u);

    // A cancel reaches a slice and, through it, the whole.
    std::stop_source cancel;
    SearchBudget asked(later, UINT64_MAX, cancel.get_token());
    SearchBudget part = asked.slice(1'000'000);
    cancel.request_stop();
    while (part.spend(1000)) {
    }
    EXPECT_EQ(part.stopped(), SearchStop::Cancelled);
    EXPECT_LT(part.nodes(), 10'000u);
    asked.rejoin(part);
    EXPECT_EQ(asked.stopped(), SearchStop::Cancelled);
}

TEST(SearchBoard, FollowsMovesAsARecountWould) {
    for (int level = 1; level <= 3; ++level) {
        for (const bool mixed : {false, true}) {
            for (const bool exact : {false, true}) {
                SearchBoard b;
                b.reset(Position::opening(*Deck::forDeal(level * 10 + mixed, level)), mixed, {},
                        exact);
                std::mt19937 rng{unsigned(level)};
                std::vector<Move> moves, line;
                std::vector<SearchBoard::Saved> saved;
                for (int step = 0; step < 300; ++step) {
                    moves.clear();
                    b.moves(moves);
                    if (moves.empty()) break;
                    Move m = moves[rng() % moves.size()];
                    // Every fourth move is tried and taken back, as the searches try children.
                    const bool tryOnly = step % 4 == 3;
                    const SearchBoard::Saved s = b.save(m);
                    b.apply(m);
                    SearchBoard fresh;
                    fresh.reset(b.position(), mixed, {}, exact);
                    ASSERT_EQ(b.hash(), fresh.hash()) << "step " << step;
                    ASSERT_EQ(b.hash(), PositionHash::of(b.position(), exact));
                    ASSERT_EQ(b.estimate(), fresh.estimate()) << "step " << step;
                    std::vector<Move> ours, theirs;
                    b.moves(ours);
                    fresh.moves(theirs);
                    ASSERT_EQ(ours, theirs);
                    if (tryOnly) {
                        b.untry(m, s);
                    } else {
                        line.push_back(m);
                    }
                }
                while (!line.empty()) {
                    b.undo(line.back());
                    line.pop_back();
                    SearchBoard fresh;
                    fresh.reset(b.position(), mixed, {}, exact);
                    ASSERT_EQ(b.hash(), fresh.hash());
                    ASSERT_EQ(b.estimate(), fresh.estimate());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tf::model
