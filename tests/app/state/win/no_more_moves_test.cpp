/*
 * Presses the buttons of the no-more-moves window on a scripted deck: undo with a move to take
 * back, undo without one, and new game. The fixture deals before each test and openIt shows the
 * window directly, so the table need not really be out of moves. A press acts at once, but the
 * window goes only after a short wait, so some checks come before h.advance and others after it.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "state/no_more_moves_canvas.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

class NoMoreMoves : public ::testing::Test {
  protected:
    void SetUp() override { h.dealDeck(play::scriptedRunDeck()); }
    void openIt() {
        h.game().noMoreMoves->show();
        h.advance(0.3f);
        ASSERT_TRUE(isOpen());
    }
    bool isOpen() { return h.game().noMoreMoves->node().activeSelf(); }
    GameHarness h;
};

TEST_F(NoMoreMoves, UndoLastMoveTakesTheMoveBackAndCloses) {
    play::moveTopAndWait(h, 1, 0);
    ASSERT_EQ(h.column(0)->pokerArr.size(), 7u);
    openIt();
    ASSERT_TRUE(h.pressButton("UndoLastMove"));
    h.advance(0.5f);
    EXPECT_FALSE(isOpen());
    // The card is back on column 1 and the count is 0 again, so the button does a full undo and
    // not just a closing.
    EXPECT_EQ(h.column(0)->pokerArr.size(), 6u);
    EXPECT_EQ(h.column(1)->pokerArr.size(), 6u);
    EXPECT_EQ(h.column(1)->getLastPoker()->num, 12);
    EXPECT_EQ(h.game().gameManager->currentMoves, 0);
    EXPECT_FALSE(h.game().gameManager->GamePaused);
}

TEST_F(NoMoreMoves, UndoLastMoveWithNothingToUndoRefusesAndStillCloses) {
    openIt();
    const int errors = steps::oneShots(h, "Error");
    ASSERT_TRUE(h.pressButton("UndoLastMove"));
    // The sound and the notice belong to the press itself, so they are checked before time moves
    // on. The text is compared exactly, with its trailing blank.
    EXPECT_EQ(steps::oneShots(h, "Error"), errors + 1);
    GameManager* gm = h.game().gameManager;
    EXPECT_TRUE(gm->notficationBar->node().activeSelf());
    EXPECT_EQ(gm->notTxt->text(), "Unrestricted Undo Option Is Off ");
    h.advance(0.3f);
    EXPECT_FALSE(isOpen());
}

TEST_F(NoMoreMoves, NewGameOpensTheNewGameWindowFirstAndClosesAfter) {
    openIt();
    GameManager* gm = h.game().gameManager;
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
    EXPECT_TRUE(isOpen());
    h.advance(0.3f);
    EXPECT_FALSE(isOpen());
    // Its closing gives the table back although the new-game window is still up; that
    // window's own closing does it again.
    EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
    EXPECT_FALSE(gm->GamePaused);
    EXPECT_TRUE(gm->Dock->activeSelf());
    ASSERT_TRUE(h.pressButton("CloseBtn"));
    h.advance(0.3f);
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
    EXPECT_FALSE(gm->GamePaused);
    EXPECT_TRUE(gm->Dock->activeSelf());
}

}  // namespace
}  // namespace tf
