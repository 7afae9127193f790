/*
 * Checks when the back key opens the quit window, which message it shows and what its two buttons
 * do. Each test works on its own harness, brings it to a game in progress and reads the result
 * from the window's node, the pause flag, the dock, the sound count or the number of quit calls.
 */
#include <gtest/gtest.h>

#include "shell/escape_window.h"
#include "state/game_manager.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

bool quitOpen(GameHarness& h) {
    return h.game().quitWindow->node().activeSelf();
}

TEST(QuitWindow, BackKeyOnTheTableOpensItOnlyDuringAGameWithNoWindowUp) {
    GameHarness h;
    h.advance(0.5f);
    h.backKey(5);
    EXPECT_FALSE(quitOpen(h)) << "before the first deal";
    h.newGame(false);
    // One second is still within the deal; the further 1.5 s below lets it finish.
    h.advance(1.f);
    h.backKey(5);
    EXPECT_FALSE(quitOpen(h)) << "while the first deal flies";
    h.advance(1.5f);
    ASSERT_TRUE(h.game().gameManager->GameStarted);
    play::openNewGameWindow(h);
    // A single-frame press, which must go to the window on top and not open this one as well.
    h.backKey(1);
    h.advance(0.5f);
    EXPECT_FALSE(quitOpen(h)) << "over another window";
    ASSERT_FALSE(h.game().newGameWindow->node().activeSelf())
        << "the back key closes the new-game window";

    const int popupIn = steps::oneShots(h, "PopupIn");
    h.backKey(20);
    EXPECT_TRUE(quitOpen(h));
    EXPECT_EQ(steps::oneShots(h, "PopupIn"), popupIn + 1) << "a held key opens it once";
    EXPECT_TRUE(h.game().gameManager->GamePaused);
    EXPECT_FALSE(h.game().gameManager->Dock->activeSelf());
    // It has no back-key test of its own: the player answers with a button.
    h.advance(0.5f);
    h.backKey(5);
    h.advance(0.5f);
    EXPECT_TRUE(quitOpen(h));
}

// The window promises a saved game only when quitting will write one: not after a win.
TEST(QuitWindow, SaysTheGameIsSavedOnlyWhenThereIsOneToSave) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    h.backKey(1);
    h.advance(0.5f);
    ASSERT_TRUE(quitOpen(h));
    EXPECT_EQ(h.game().quitWindow->Message->text(), EscapeWindow::kSavedText);
    // The window has to close first, since the next back key must open it afresh for the message
    // to be chosen again.
    ASSERT_TRUE(h.pressButton("QuitNo"));
    h.advance(0.5f);
    h.game().gameManager->GameWin = true;  // what the win window's panel sets
    h.backKey(1);
    h.advance(0.5f);
    ASSERT_TRUE(quitOpen(h));
    EXPECT_EQ(h.game().quitWindow->Message->text(), EscapeWindow::kNothingToSaveText);
}

TEST(QuitWindow, QuitLeavesTheAppAQuarterSecondAfterThePressAndPlayOnStays) {
    // A new harness for each answer keeps the quit count and the table state separate.
    for (const bool quitting : {true, false}) {
        SCOPED_TRACE(quitting ? "Quit" : "Play On");
        GameHarness h;
        h.dealDeck(play::scriptedRunDeck());
        h.backKey(1);
        h.advance(0.5f);
        ASSERT_TRUE(quitOpen(h));
        ASSERT_TRUE(h.pressButton(quitting ? "QuitYes" : "QuitNo"));
        const int closed = steps::framesUntil(h, [&] { return !quitOpen(h); });
        // The added 1 is the frame of the button press, so framesUntil should answer 14 for a
        // total of 15.
        EXPECT_EQ(1 + closed, steps::frames(0.25f));
        EXPECT_EQ(h.quit().calls(), quitting ? 1 : 0);
        EXPECT_FALSE(h.game().gameManager->GamePaused);
        EXPECT_TRUE(h.game().gameManager->Dock->activeSelf());
    }
}

}  // namespace
}  // namespace tf
