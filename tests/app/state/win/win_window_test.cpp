/*
 * Follows a won game from the last drop to the panel and beyond: fireworks when the run lands, the
 * panel three seconds later, the stored bests, and what leaving, undoing or resuming does at each
 * stage. Most tests start from LastRun, a saved game lacking one Ace, and finish it with
 * playLastRun, which returns right after the drop so that the time up to the panel can be
 * examined. The drop costs one point and the run brings a hundred, so 500 becomes 599. The save
 * file must come through a win unchanged, which is why it can be loaded again.
 */
#include "state/win_window.h"

#include <gtest/gtest.h>

#include <string>

#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "state/timer.h"
#include "table/game_controller.h"
#include "table/table_bridge.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"
#include "tests/app/state/win/last_run.h"

namespace tf {
namespace {

// Copies of the six texts, so a snapshot keeps its values after the panel changes.
struct Panel {
    std::string score, highScore, moves, bestMoves, time, bestTime;
};

Panel panel(GameHarness& h) {
    const WinWindow* w = h.game().winWindow;
    // The order must follow the members of Panel: all six are strings, so two swapped entries
    // would still compile and mix up the figures.
    return {w->YourScore->text(), w->HighScore->text(), w->YourMoves->text(),
            w->BestMoves->text(), w->YourTime->text(),  w->BestTime->text()};
}

// Looks at Window, not at the node of winWindow, which is already active from the fireworks on,
// three seconds before the panel.
bool panelShown(GameHarness& h) {
    return h.game().winWindow->Window->activeSelf();
}

TEST(WinWindow, EighthRunSetsOffFireworksAtOnceAndOpensThePanelThreeSecondsLater) {
    LastRun file;
    GameHarness h(file.options());
    playLastRun(h);
    WinWindow* w = h.game().winWindow;
    GameManager* gm = h.game().gameManager;
    // The King lands 0.8 s after the drop.
    const int landed = steps::framesUntil(h, [&] { return steps::oneShots(h, "FireWorks") > 0; });
    EXPECT_NEAR(landed, steps::frames(0.8f), 1);
    EXPECT_EQ(h.game().gameController->completedCount, 8);
    EXPECT_TRUE(w->node().activeSelf());
    EXPECT_TRUE(w->winVfx->node().activeSelf());
    EXPECT_TRUE(w->winVfx->isPlaying());
    EXPECT_FALSE(panelShown(h));
    EXPECT_FALSE(gm->GameWin);
    const int popupIn = steps::oneShots(h, "PopupIn");

    // Counted afresh from the landing, so the panel comes about 0.8 + 3 = 3.8 s after the drop,
    // give or take a frame.
    const int opened = steps::framesUntil(h, [&] { return panelShown(h); });
    EXPECT_NEAR(opened, steps::frames(3.f), 1);
    EXPECT_EQ(steps::oneShots(h, "PopupIn"), popupIn + 1);
    EXPECT_TRUE(gm->GameWin);
    EXPECT_FALSE(gm->firstMove);
    EXPECT_TRUE(gm->GamePaused);
    EXPECT_FALSE(h.game().gameController->canRestartGame);
    EXPECT_FALSE(h.game().timer->timerOn);
    h.advance(0.3f);
    // By now the panel's entrance is over: it must end fully opaque and at full size, not stop
    // partway.
    EXPECT_FLOAT_EQ(w->Popup->alpha(), 1.f);
    EXPECT_FLOAT_EQ(w->Popup->node().localScale().x, 1.f);
    EXPECT_EQ(steps::oneShots(h, "FireWorks"), 1);
}

// Six runs done, two columns King to 2 and a stock whose deal brings both their Aces: the deal
// completes the last two runs at once, and the game is won once, when both have landed.
TEST(WinWindow, ADealCompletingTheLastTwoRunsWinsOnce) {
    GameHarness h;
    h.newGame();
    model::Position p;
    for (int c = 0; c < 2; ++c) {
        for (int rank = 13; rank >= 2; --rank)
            p.column(c).push(model::Card(model::Suit::Spade, rank, true));
    }
    // Every other column gets a 5, so none is empty when the stock is dealt. The 3 that lands on
    // it does not continue it, so only columns 0 and 1 complete a run.
    for (int c = 2; c < 10; ++c) p.column(c).push(model::Card(model::Suit::Spade, 5, true));
    std::vector<model::Card> stock(10, model::Card(model::Suit::Spade, 3));
    stock[0] = stock[1] = model::Card(model::Suit::Spade, 1);
    ASSERT_TRUE(p.setStock(stock));
    model::CompletedRun run{};
    // A completed run is stored from the Ace at index 0 to the King at index 12, the reverse of
    // the order in which the columns above are built.
    for (int r = 0; r < 13; ++r) run[size_t(r)] = model::Card(model::Suit::Spade, r + 1, true);
    for (int r = 0; r < 6; ++r) ASSERT_TRUE(p.addCompletedRun(run));
    // Six runs are laid out as already done, so the two finished by the deal bring completedCount
    // to 8.
    TableBridge::layOut(*h.game().gameController, p);
    h.advance(0.5f);
    ASSERT_TRUE(h.game().gameController->can_deal);
    ASSERT_NO_FATAL_FAILURE(play::pressStock(h));
    // Long enough for the deal, the flight of both runs and the three seconds before the panel. A
    // win declared once per run would show as a second FireWorks or PopupIn.
    h.advance(5.f);
    EXPECT_EQ(h.game().gameController->completedCount, 8);
    EXPECT_TRUE(panelShown(h));
    EXPECT_EQ(steps::oneShots(h, "FireWorks"), 1);
    EXPECT_EQ(steps::oneShots(h, "PopupIn"), 1);
}

TEST(WinWindow, FirstWinAtALevelIsItsBest) {
    LastRun file;
    GameHarness h(file.options());
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    const float t = h.game().timer->Currenttime;
    // The winning drop is also the first move here, so the clock starts with it and runs until the
    // panel opens: 0.8 + 3 = 3.8 s.
    EXPECT_NEAR(t, 3.8f, 0.1f);
    const Panel p = panel(h);
    EXPECT_EQ(p.score, "599");
    EXPECT_EQ(p.highScore, "599");
    EXPECT_EQ(p.moves, "1");
    EXPECT_EQ(p.bestMoves, "1");
    EXPECT_EQ(p.time, Timer::GetTimerText(t));
    EXPECT_EQ(p.bestTime, p.time);
    pf::Prefs& prefs = h.prefs();
    EXPECT_EQ(prefs.getInt("GamesWon0"), 1);
    EXPECT_EQ(prefs.getInt("HighScore0"), 599);
    EXPECT_EQ(prefs.getInt("BestMoves0"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("BestTime0"), t);
    EXPECT_FLOAT_EQ(prefs.getFloat("time"), t);
}

TEST(WinWindow, LaterWinWithMoreMovesButAShorterTimeKeepsTheMovesAndTakesTheTime) {
    LastRun file;
    GameHarness h(file.options());
    // The Ace goes to column 2, waits 8 s, then drops on the run: two moves, so 500 - 2 + 100 =
    // 598.
    playLastRun(h, 1, 8.f);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    const float slow = h.game().timer->Currenttime;
    EXPECT_EQ(panel(h).moves, "2");

    // The saved game is still there after the win: play it again, quicker but with more moves.
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.4f);
    // The new-game window is already up, so playLastRun loads the save directly. Three empty
    // columns and the drop make four moves and 500 - 4 + 100 = 596, below the first win's 598.
    playLastRun(h, 3);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    const float quick = h.game().timer->Currenttime;
    // A gap of more than two seconds makes sure that the two times also differ as text, which
    // shows whole seconds.
    ASSERT_LT(quick + 2.f, slow);
    const Panel p = panel(h);
    EXPECT_EQ(p.moves, "4");
    EXPECT_EQ(p.bestMoves, "2");
    EXPECT_EQ(p.time, Timer::GetTimerText(quick));
    EXPECT_EQ(p.bestTime, Timer::GetTimerText(quick));
    EXPECT_EQ(p.score, "596");
    EXPECT_EQ(p.highScore, "598");
    pf::Prefs& prefs = h.prefs();
    EXPECT_EQ(prefs.getInt("GamesWon0"), 2);
    EXPECT_EQ(prefs.getInt("BestMoves0"), 2);
    EXPECT_FLOAT_EQ(prefs.getFloat("BestTime0"), quick);
    EXPECT_EQ(prefs.getInt("HighScore0"), 598);
}

TEST(WinWindow, ScoreOfAThousandOrMoreShowsWithoutASeparator) {
    LastRun file(1200, 40);
    GameHarness h(file.options());
    // 1200 - 1 + 100 = 1299, and the 40 saved moves become 41.
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    EXPECT_EQ(panel(h).score, "1299");
    EXPECT_EQ(panel(h).highScore, "1299");
    EXPECT_EQ(panel(h).moves, "41");
    // The top bar groups the digits.
    EXPECT_EQ(h.game().gameManager->scoreTxt->text(), "Score : 1,299");
}

// From the winning drop the game is over: leaving in the seconds before the panel opens counts
// the win once, as the panel would, quitting counts no loss, and no file is written (a file of
// eight runs is no game to resume): the last one saved before the win stays.
TEST(WinWindow, LeavingInTheLastSecondsCountsTheWinAndWritesNoFile) {
    // 0.3 s is before the run lands at 0.8 s; 2 s is after the landing but before the panel at
    // about 3.8 s. Both must give the same result.
    for (const float after : {0.3f, 2.f}) {
        for (const bool quit : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (quit ? "quit " : "background ") << after);
            LastRun file(500, 40);
            GameHarness h(file.options());
            playLastRun(h);
            h.advance(after);
            ASSERT_FALSE(panelShown(h));
            if (quit) {
                h.quitApp();
            } else {
                h.goToBackground();
            }
            // Comparing inside EXPECT_TRUE keeps a failure from printing two whole save files.
            EXPECT_TRUE(files::readSave(file.dir()) == file.text()) << "a file was written";
            pf::Prefs& prefs = h.prefs();
            EXPECT_EQ(prefs.getInt("GamesWon0"), 1);
            EXPECT_EQ(prefs.getInt("HighScore0"), 599);
            EXPECT_EQ(prefs.getInt("BestMoves0"), 41);
            EXPECT_EQ(prefs.getInt("GamesLost0"), 0);
            EXPECT_GT(prefs.getFloat("BestTime0"), 0.f);
            // The quit case ends here. After going to the background the game comes back, the
            // panel still opens, and the win already counted must not be counted again.
            if (quit) continue;
            h.comeBack();
            h.advance(4.f);
            ASSERT_TRUE(panelShown(h));
            EXPECT_EQ(panel(h).score, "599");
            EXPECT_EQ(panel(h).bestMoves, "41");
            EXPECT_EQ(prefs.getInt("GamesWon0"), 1) << "counted twice";
            // Quitting once the panel is up must not turn the won game into a loss.
            h.quitApp();
            EXPECT_EQ(prefs.getInt("GamesLost0"), 0);
            EXPECT_TRUE(files::readSave(file.dir()) == file.text());
        }
    }
}

// Until the panel opens, undo, hint and the new-game button find the game over.
TEST(WinWindow, BetweenTheWinningDropAndThePanelTheGameStaysWon) {
    LastRun file(500, 40);
    GameHarness h(file.options());
    playLastRun(h);
    // The undo records are not cleared by the win, so their number must stay the same: a press of
    // undo that got through would change it.
    const size_t records = h.game().undoManager->undoArr.size();
    for (int i = 0; i < 3; ++i) {  // at 0.4 s, 1.1 s and 1.8 s after the drop
        SCOPED_TRACE(i);
        h.advance(0.4f);
        const int clicks = steps::oneShots(h, "click");
        // The buttons still take the press, so pressButton returns true; the refusal shows in the
        // missing click and the unchanged table.
        EXPECT_TRUE(h.pressButton("UndoBtn"));
        EXPECT_TRUE(h.pressButton("HintBtn"));
        EXPECT_TRUE(h.pressButton("NewGameBtn"));
        h.advance(0.3f);
        EXPECT_EQ(steps::oneShots(h, "click"), clicks);
        EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
        EXPECT_EQ(h.game().gameController->completedCount, 8);
        EXPECT_EQ(h.game().undoManager->undoArr.size(), records);
        EXPECT_TRUE(h.game().hintManager->allHintCardCopyArray.empty());
    }
    // The three rounds took 2.1 s, so this reaches 4.1 s, past the panel's opening at about 3.8 s.
    h.advance(2.f);
    ASSERT_TRUE(panelShown(h));
    EXPECT_EQ(panel(h).score, "599");
    EXPECT_EQ(panel(h).moves, "41");
    EXPECT_EQ(h.prefs().getInt("GamesWon0"), 1);
}

TEST(WinWindow, WonGameIsNotSavedAndTheResumeButtonStillBringsBackTheLastSave) {
    LastRun file;
    GameHarness h(file.options());
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    // Going to the background and quitting are both tried, since either could write the finished
    // game over the resumable one.
    h.goToBackground();
    EXPECT_EQ(h.prefs().getInt("GamesIsSaved"), 0);
    h.comeBack();
    h.quitApp();
    EXPECT_TRUE(files::readSave(file.dir()) == file.text()) << "the won game was written";

    const int clicks = steps::oneShots(h, "click");
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    EXPECT_EQ(steps::oneShots(h, "click"), clicks + 1);
    EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
    h.advance(0.3f);
    EXPECT_FALSE(h.game().winWindow->node().activeSelf());
    EXPECT_FALSE(h.game().winWindow->winVfx->node().activeSelf());
    // A won game cannot be replayed, so that button is hidden, while the one for the saved game
    // stays because the file is still there.
    EXPECT_FALSE(h.game().newGameWindow->ReplayBtn->activeSelf());
    ASSERT_TRUE(h.game().newGameWindow->loadSaveGameBtn->activeSelf());
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    // The table is as it was saved: seven runs done, twelve cards waiting on column 0 and the Ace
    // alone on column 1. Loading it also clears GameWin.
    EXPECT_EQ(h.game().gameController->completedCount, 7);
    EXPECT_EQ(h.column(0)->pokerArr.size(), 12u);
    EXPECT_EQ(h.column(1)->pokerArr.size(), 1u);
    EXPECT_FALSE(h.game().gameManager->GameWin);
}

TEST(WinWindow, AfterAWinGamesLeftBeforeTheirFirstMoveAreNotLost) {
    LastRun file;
    GameHarness h(file.options());
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.4f);
    ASSERT_TRUE(h.pressButton("RandomShuffle"));
    h.advance(2.5f);
    // The first new game is left through the window and the second by quitting, both without a
    // move. A first-move mark left over from the won game would show up here as a loss.
    play::startThroughWindow(h, "RandomShuffle");
    h.quitApp();
    EXPECT_EQ(h.prefs().getInt("GamesLost0"), 0);
    EXPECT_EQ(h.prefs().getInt("GamesWon0"), 1);
}

TEST(WinWindow, RateButtonOpensTheStorePageAndThePanelStays) {
    LastRun file;
    GameHarness h(file.options());
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(panelShown(h));
    const int clicks = steps::oneShots(h, "click");
    ASSERT_TRUE(h.pressButton("RateBtn"));
    // Only the number of pages asked for and a non-empty address are checked, so the test does not
    // depend on which page it is.
    ASSERT_EQ(h.urls().urls().size(), 1u);
    EXPECT_FALSE(h.urls().urls()[0].empty());
    EXPECT_EQ(steps::oneShots(h, "click"), clicks + 1);
    h.advance(0.5f);
    EXPECT_TRUE(panelShown(h));
}

}  // namespace
}  // namespace tf
