#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

struct Expected {
    int closedIndex;
    int memoryGroup;
    int dragListCount;
    bool hasOpen;
};

void expectMoveRecord(const UndoMove& r, const Expected& e, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(r.isDeal);
    EXPECT_TRUE(r.Prr.empty());
    EXPECT_EQ(r.closedIndex, e.closedIndex);
    EXPECT_EQ(r.memoryGroup, e.memoryGroup);
    EXPECT_EQ(r.dragListCount, e.dragListCount);
    EXPECT_EQ(r.hasOpen, e.hasOpen);
    EXPECT_FALSE(r.hasComplete);
    EXPECT_EQ(r.completeType, std::optional<std::string>(kSpade));
    EXPECT_FALSE(r.isOpen);
    EXPECT_TRUE(r.getCompSuitArray.empty());
}

// One record per move, saying where the run went, from where, how many cards, and whether it
// uncovered a face-down card.
TEST(UndoRecords, EachMoveRecordsWhatItDid) {
    GameHarness h;
    h.dealDeck(emptyColumnDeck()
                   .top(0, kSpade, 8)
                   .put(DeckBuilder::positionInColumn(0, 1), kSpade, 9)
                   .top(1, kSpade, 9)
                   .build());
    ASSERT_NO_FATAL_FAILURE(emptyColumnFour(h));    // 4->5 .. 4->9, the last one empties 4
    ASSERT_NO_FATAL_FAILURE(playMove(h, 5, 4, 4));  // Spade 3 and 2 into the empty column
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));      // uncovers column 0's Spade 9
    ASSERT_NO_FATAL_FAILURE(playTop(h, 1, 0));      // back: column 1 still shows its own 9
    const std::vector<Expected> expected = {
        {5, 4, 1, true},  {6, 4, 1, true}, {7, 4, 1, true}, {8, 4, 1, true},
        {9, 4, 1, false}, {4, 5, 2, true}, {1, 0, 1, true}, {0, 1, 1, false},
    };
    const auto& stack = undos(h).undoArr;
    ASSERT_EQ(stack.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectMoveRecord(stack[i], expected[i], "move " + std::to_string(i));
    EXPECT_TRUE(undos(h).can_undo);
}

TEST(UndoRecords, TwentyMovesAndADealMakeTwentyOneRecords) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 9).build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    for (int i = 1; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(playTop(h, i % 2 ? 1 : 2, i % 2 ? 2 : 1));
    pressStock(h);
    ASSERT_TRUE(settle(h));
    const auto& stack = undos(h).undoArr;
    ASSERT_EQ(stack.size(), 21u);
    EXPECT_TRUE(stack.back().isDeal);
    for (size_t i = 0; i < 20; ++i) EXPECT_FALSE(stack[i].isDeal) << i;
    EXPECT_EQ(state(h).currentMoves, 20);
    EXPECT_EQ(state(h).currentScore, 480);
    EXPECT_EQ(state(h).Scorelist.size(), 22u);
    EXPECT_EQ(state(h).Moveslist.size(), 22u);
}

// A completing move records the completion, whether the card the run uncovered was face down,
// and (with the multi-suit flag) the run's suits, Ace first.
struct CompletionCase {
    const char* name;
    std::function<void(GameHarness&)> play;  // ends with the completing drop
    int closedIndex;
    int memoryGroup;
    bool isOpen;
    std::vector<std::string> suits;
    friend void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
};

void completeOverFaceDown(GameHarness& h) {
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    moveTop(h, 8, 0);
}

// The King comes from the stock onto a face-up card; the other twelve are moved onto it.
void completeOverFaceUp(GameHarness& h) {
    DeckBuilder b(1);
    b.top(0, kSpade, 9)
        .top(8, kSpade, 1)
        .top(9, kSpade, 3)
        .put(DeckBuilder::positionInColumn(9, 1), kSpade, 2);
    for (int c = 0; c < 10; ++c) b.put(stockPosition(0, c), kSpade, 13 - c);
    h.dealDeck(b.build());
    pressStock(h);
    ASSERT_TRUE(settle(h));
    for (int c = 1; c <= 9; ++c) ASSERT_NO_FATAL_FAILURE(playTop(h, c, 0));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 9, 0));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 9, 0));
    moveTop(h, 8, 0);
}

// Mixed suits: the column's last thirteen ranks (five face down) complete and empty it.
void completeEmptyingTheColumn(GameHarness& h) {
    h.prefs().setInt("MixedSuit", 1);
    DeckBuilder b(2);
    for (int depth = 0; depth < 6; ++depth)
        b.put(DeckBuilder::positionInColumn(0, depth), kHeart, 8 + depth);
    for (int c = 1; c <= 7; ++c) b.top(c, kSpade, 8 - c);
    h.dealDeck(b.build(), 2);
    for (int c = 1; c < 7; ++c) ASSERT_NO_FATAL_FAILURE(playTop(h, c, 0));
    moveTop(h, 7, 0);
}

std::vector<std::string> sevenSpadesSixHearts() {
    std::vector<std::string> s(7, kSpade);
    s.insert(s.end(), 6, kHeart);
    return s;
}

class CompletingRecord : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletingRecord, RecordsTheCompletion) {
    const CompletionCase& cc = GetParam();
    GameHarness h;
    ASSERT_NO_FATAL_FAILURE(cc.play(h));
    ASSERT_TRUE(table(h).isRemoving) << "the drop did not complete a run";
    const UndoMove& r = undos(h).undoArr.back();
    EXPECT_FALSE(r.isDeal);
    EXPECT_TRUE(r.hasComplete);
    EXPECT_EQ(r.closedIndex, cc.closedIndex);
    EXPECT_EQ(r.memoryGroup, cc.memoryGroup);
    EXPECT_EQ(r.dragListCount, 1);
    EXPECT_EQ(r.completeType, std::optional<std::string>(kSpade));
    EXPECT_EQ(r.isOpen, cc.isOpen);
    EXPECT_EQ(r.getCompSuitArray, cc.suits);
    EXPECT_TRUE(undos(h).can_undo);
    // The King marker joins the list when the King lands.
    EXPECT_TRUE(undos(h).completeBigK_array.empty());
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(undos(h).completeBigK_array.size(), 1u);
    EXPECT_EQ(undos(h).completeBigK_array[0]->num, 13);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CompletingRecord,
    ::testing::Values(
        CompletionCase{"UncoveringAFaceDownCard", completeOverFaceDown, 0, 8, true, {}},
        CompletionCase{"UncoveringAFaceUpCard", completeOverFaceUp, 0, 8, false, {}},
        CompletionCase{"EmptyingTheColumn", completeEmptyingTheColumn, 0, 7, false,
                       sevenSpadesSixHearts()}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a completion records its suits is the game's own: a one-suit game after a two-suit
// one records none, as the first game of a run does.
TEST(UndoRecords, OneSuitCompletionsAfterATwoSuitGameRecordNoSuits) {
    GameHarness h;
    h.prefs().setInt("Level", 2);
    h.newGame();
    h.prefs().setInt("Level", 1);
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    moveTop(h, 8, 0);
    ASSERT_TRUE(undos(h).undoArr.back().hasComplete);
    EXPECT_TRUE(undos(h).undoArr.back().getCompSuitArray.empty());
}

}  // namespace
}  // namespace tf
