/*
 * Checks the score and move labels, the histories behind them, the clock and the per-level count
 * of games played, by playing moves through GameHarness on prepared decks. A game opens at 500
 * points and 0 moves; a move takes one point and adds one move, and a completed run brings a
 * hundred points. The tests deal, move, let the table settle, then compare labels, lists and
 * stored counts. ASSERT_NO_FATAL_FAILURE wraps the helpers because a failed ASSERT inside a helper
 * leaves only that helper, not the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "state/timer.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// The prefixes are part of the comparison, so callers pass just the figure, written as the label
// shows it.
void expectLabels(GameHarness& h, const std::string& score, const std::string& moves) {
    EXPECT_EQ(state(h).scoreTxt->text(), "Score : " + score);
    EXPECT_EQ(state(h).movesTxt->text(), "Moves : " + moves);
}

// Column 0 shows a Spade 8 and columns 1 and 2 a Spade 9: the 8 can go back and forth.
DeckBuilder pingPongDeck(int level = 1) {
    return DeckBuilder(level).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 9);
}

TEST(Score, NewGamesStartAtFiveHundredAndTheHistoriesGrowOn) {
    GameHarness h;
    h.dealDeck(pingPongDeck().build());
    expectLabels(h, "500", "0");
    EXPECT_TRUE(state(h).TopBar->activeSelf());
    EXPECT_EQ(state(h).Scorelist, std::vector<int>{500});
    EXPECT_EQ(state(h).Moveslist, std::vector<int>{0});
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    expectLabels(h, "499", "1");
    h.dealDeck(pingPongDeck().build());
    expectLabels(h, "500", "0");
    // The second game appends its opening 500 and 0 to the first game's lists instead of clearing
    // them, while its undo records start empty.
    EXPECT_EQ(state(h).Scorelist, (std::vector<int>{500, 499, 500}));
    EXPECT_EQ(state(h).Moveslist, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(undos(h).undoArr.empty());
}

TEST(Score, AMoveCostsOnePointAndItsUndoGivesItBack) {
    GameHarness h;
    h.dealDeck(pingPongDeck().build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    EXPECT_EQ(state(h).currentScore, 499);
    EXPECT_EQ(state(h).currentMoves, 1);
    expectLabels(h, "499", "1");
    EXPECT_EQ(state(h).Scorelist, (std::vector<int>{500, 499}));
    pressUndo(h);
    // The labels are right as soon as undo is pressed; the lists are read after settling, when the
    // undone move's entry is gone from both.
    expectLabels(h, "500", "0");
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).Scorelist, std::vector<int>{500});
    EXPECT_EQ(state(h).Moveslist, std::vector<int>{0});
    expectLabels(h, "500", "0");
}

// The run's hundred points belong to the completing move: undoing a later move keeps them,
// undoing the completing move takes them away.
TEST(Score, TheRunBonusGoesOnlyWithTheCompletingMove) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit())
                   .put(DeckBuilder::positionInColumn(1, 1), kSpade, 10)
                   .put(DeckBuilder::positionInColumn(2, 1), kSpade, 9)
                   .build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    // Eleven moves build King to 2 and leave 500 - 11 = 489. The twelfth completes the run: 489 -
    // 1 + 100 = 588.
    expectLabels(h, "588", "12");
    ASSERT_NO_FATAL_FAILURE(playTop(h, 2, 1));
    expectLabels(h, "587", "13");
    pressUndo(h);
    ASSERT_TRUE(settle(h));
    expectLabels(h, "588", "12");
    pressUndo(h);
    ASSERT_TRUE(settle(h));
    expectLabels(h, "489", "11");
    EXPECT_EQ(state(h).Scorelist.back(), 489);
}

// A deal counts nothing; the first move counts the game as played (for its level) and starts
// the clock from zero, once per game.
TEST(Score, TheFirstMoveCountsTheGameAndStartsTheClock) {
    GameHarness h;
    // The first stock deal brings the Spade 8 and two Spade 9s.
    h.dealDeck(DeckBuilder(1)
                   .put(stockPosition(0, 0), kSpade, 8)
                   .put(stockPosition(0, 1), kSpade, 9)
                   .put(stockPosition(0, 2), kSpade, 9)
                   .build());
    pressStock(h);
    ASSERT_TRUE(settle(h));
    EXPECT_FALSE(state(h).TimerStart);
    EXPECT_FALSE(state(h).firstMove);
    EXPECT_FALSE(h.game().timer->timerOn);
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 0);
    expectLabels(h, "500", "0");

    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    EXPECT_TRUE(state(h).TimerStart);
    EXPECT_TRUE(state(h).firstMove);
    EXPECT_TRUE(h.game().timer->timerOn);
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 1);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 1, 2));
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 1);
    expectLabels(h, "498", "2");
}

class GamesPlayedPerLevel : public ::testing::TestWithParam<int> {};

TEST_P(GamesPlayedPerLevel, CountsUnderTheLevelsKey) {
    const int level = GetParam();
    GameHarness h;
    h.dealDeck(pingPongDeck(level).build(), level);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    for (int i = 0; i < 3; ++i) {
        // Levels count from 1 and key suffixes from 0, so level 3 writes GamesPlayed2 and the
        // other two keys must stay at 0.
        EXPECT_EQ(h.prefs().getInt("GamesPlayed" + std::to_string(i)), i == level - 1 ? 1 : 0)
            << "level index " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GamesPlayedPerLevel, ::testing::Values(1, 2, 3));

TEST(Score, MoreThanFiveHundredMovesGoBelowZero) {
    GameHarness h;
    h.dealDeck(pingPongDeck().build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    for (int i = 1; i < 501; ++i) {
        // The first move left the 8 on column 1, so an odd i takes it to column 2 and an even i
        // brings it back. These 500 moves and the first make 501, hence 500 - 501 = -1.
        const int from = i % 2 ? 1 : 2;
        moveTop(h, from, 3 - from);
        ASSERT_TRUE(settle(h));
        ASSERT_EQ(state(h).currentMoves, i + 1) << "move " << i << " refused";
    }
    EXPECT_EQ(state(h).currentScore, -1);
    expectLabels(h, "-1", "501");
}

}  // namespace
}  // namespace tf
