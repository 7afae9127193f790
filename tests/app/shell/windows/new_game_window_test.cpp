#include "shell/new_game_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "state/game_manager.h"
#include "state/timer.h"
#include "table/game_controller.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

struct Buttons {
    bool replay;
    bool resume;
};

Buttons offered(GameHarness& h) {
    NewGameWindow* w = h.game().newGameWindow;
    return {w->ReplayBtn->activeSelf(), w->loadSaveGameBtn->activeSelf()};
}

std::string headline(GameHarness& h) {
    return h.game().newGameWindow->NewGameWindowTxt->text();
}

TEST(NewGameWindow, HeadlineAndButtonsFollowTheGame) {
    GameHarness h;
    play::openNewGameWindow(h);
    // Nothing dealt yet in this run, nothing saved.
    EXPECT_EQ(headline(h), "Start new game !");
    EXPECT_FALSE(offered(h).replay);
    EXPECT_FALSE(offered(h).resume);
    ASSERT_TRUE(h.pressButton("RandomShuffle"));
    h.advance(0.5f);
    // Reopened while the new deal still flies: no game is in progress yet.
    play::openNewGameWindow(h);
    EXPECT_EQ(headline(h), "Start new game !");
    EXPECT_TRUE(offered(h).replay);
    ASSERT_TRUE(h.pressButton("CloseBtn"));
    h.advance(2.5f);
    h.goToBackground();
    h.comeBack();
    play::openNewGameWindow(h);
    EXPECT_EQ(headline(h), "current game progress will loss !");
    EXPECT_TRUE(offered(h).replay);
    EXPECT_TRUE(offered(h).resume);
}

// Each button leaves the game in progress (one move made, the clock running, the game saved)
// for another: it stops the clock, counts the game lost, and the next move starts the clock.
struct StartCase {
    const char* button;
    // After the new start: cards in column 0, moves shown, and a legal move (from -> to).
    size_t column0;
    int moves;
    int moveFrom;
    int moveTo;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.button;
}

class NewGameButtons : public ::testing::TestWithParam<StartCase> {};

TEST_P(NewGameButtons, StopTheClockCountTheLeftGameAndStartAgain) {
    const StartCase& c = GetParam();
    GameHarness h;
    GameManager* gm = h.game().gameManager;
    Timer* timer = h.game().timer;
    h.dealDeck(play::scriptedRunDeck());
    const auto opening = play::tableView(h);
    play::moveTopAndWait(h, 1, 0);
    ASSERT_TRUE(timer->timerOn);
    h.advance(2.f);
    h.goToBackground();
    h.comeBack();

    play::openNewGameWindow(h);
    const int clicks = steps::oneShots(h, "click");
    ASSERT_TRUE(h.pressButton(c.button));
    EXPECT_FALSE(timer->timerOn);
    EXPECT_FALSE(gm->GameStarted);
    EXPECT_EQ(steps::oneShots(h, "click"), clicks + 1);
    EXPECT_EQ(h.prefs().getInt("GamesLost0"), 1);
    h.advance(2.5f);
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
    EXPECT_TRUE(gm->GameStarted);
    EXPECT_FALSE(timer->timerOn);
    EXPECT_EQ(h.column(0)->pokerArr.size(), c.column0);
    EXPECT_EQ(gm->currentMoves, c.moves);
    if (std::string(c.button) == "Replay") {
        play::expectSameTable(opening, play::tableView(h));
    }
    if (c.moveFrom >= 0) {
        play::moveTopAndWait(h, c.moveFrom, c.moveTo);
        EXPECT_EQ(gm->currentMoves, c.moves + 1);
        EXPECT_TRUE(timer->timerOn);
        EXPECT_LT(timer->Currenttime, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, NewGameButtons,
                         ::testing::Values(StartCase{"RandomShuffle", 6, 0, -1, -1},
                                           StartCase{"Replay", 6, 0, 1, 0},
                                           StartCase{"LoadLastSavedGame", 7, 1, 2, 0}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(NewGameWindow, RandomShuffleDealsAFreshGameAtTheStoredLevel) {
    GameHarness h;
    play::startThroughWindow(h, "RandomShuffle");
    GameController* gc = h.game().gameController;
    EXPECT_TRUE(h.game().gameManager->GameStarted);
    ASSERT_EQ(gc->cardsInfo.size(), 104u);
    EXPECT_TRUE(std::all_of(gc->cardsInfo.begin(), gc->cardsInfo.end(),
                            [](const CardInfo& i) { return i.cardType == kSpade; }));
    int faceUp = 0;
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(h.column(c)->pokerArr.size(), c < 4 ? 6u : 5u);
        faceUp += h.column(c)->getLastPoker()->isOpen ? 1 : 0;
    }
    EXPECT_EQ(faceUp, 10);
    EXPECT_EQ(h.game().gameManager->scoreTxt->text(), "Score : 500");
}

// Leaving a game counts it lost only when it has had a move and was not won, under the level
// the table played; the next deal takes the stored level.
struct LeaveCase {
    const char* name;
    int level;
    bool moved;
    const char* lostKey;
    int lost;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingAGame : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingAGame, CountsItLostOnlyAfterAMove) {
    const LeaveCase& c = GetParam();
    GameHarness h;
    h.dealDeck(
        DeckBuilder(c.level).top(0, kSpade, 13).top(1, c.level == 1 ? kSpade : kHeart, 12).build(),
        c.level);
    if (c.moved) play::moveTopAndWait(h, 1, 0);
    play::startThroughWindow(h, "RandomShuffle");
    EXPECT_EQ(h.prefs().getInt(c.lostKey), c.lost);
    // The left game was counted once: leaving the new one before its first move adds nothing.
    play::startThroughWindow(h, "RandomShuffle");
    EXPECT_EQ(h.prefs().getInt(c.lostKey), c.lost);
    for (const char* key : {"GamesLost0", "GamesLost1", "GamesLost2"}) {
        if (std::string(key) != c.lostKey) {
            EXPECT_EQ(h.prefs().getInt(key), 0) << key;
        }
    }
    // The stored level (one suit) is what the new deal uses.
    EXPECT_EQ(h.game().gameController->level, 1);
    EXPECT_EQ(h.game().gameController->cardsInfo[0].cardType, kSpade);
}

INSTANTIATE_TEST_SUITE_P(
    Games, LeavingAGame,
    ::testing::Values(LeaveCase{"OneSuitNoMove", 1, false, "GamesLost0", 0},
                      LeaveCase{"OneSuitAfterAMove", 1, true, "GamesLost0", 1},
                      LeaveCase{"TwoSuitsAfterAMove", 2, true, "GamesLost1", 1},
                      LeaveCase{"FourSuitsAfterAMove", 3, true, "GamesLost2", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewGameWindow, DockButtonsWakeUpOnceTheFirstGameStarts) {
    GameHarness h;
    GameManager* gm = h.game().gameManager;
    h.advance(0.5f);
    ASSERT_EQ(gm->dockBtn.size(), 6u);
    auto dimmed = [&] {
        for (size_t i : {1u, 3u, 4u, 5u}) {
            EXPECT_FLOAT_EQ(gm->dockBtn[i]->alpha(), 0.3f) << "dock button " << i;
        }
        EXPECT_FALSE(h.pressButton("UndoBtn"));
        EXPECT_FALSE(h.pressButton("HintBtn"));
        EXPECT_FALSE(h.pressButton("RedoBtn"));
    };
    dimmed();
    // Opened and closed without starting anything: they stay asleep.
    play::openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton("CloseBtn"));
    h.advance(0.3f);
    dimmed();
    const float third = gm->dockBtn[2]->alpha();
    play::startThroughWindow(h, "RandomShuffle");
    for (size_t i : {0u, 1u, 3u, 4u, 5u}) {
        EXPECT_FLOAT_EQ(gm->dockBtn[i]->alpha(), 1.f) << "dock button " << i;
        EXPECT_TRUE(gm->dockBtn[i]->interactable()) << "dock button " << i;
    }
    EXPECT_FLOAT_EQ(gm->dockBtn[2]->alpha(), third);
    EXPECT_TRUE(h.pressButton("UndoBtn"));
}

// During the flight of a completed run the new deal is refused and the window stays open; a
// replay acts, and the run's flight ends with the table it left: the replayed game is playable
// and the window closes.
struct DuringRemoval {
    const char* button;
    bool deals;
};

void PrintTo(const DuringRemoval& c, std::ostream* os) {
    *os << c.button;
}

class NewGameDuringRemoval : public ::testing::TestWithParam<DuringRemoval> {};

TEST_P(NewGameDuringRemoval, ANewDealWaitsAndAReplayDealsAPlayableGame) {
    const DuringRemoval& c = GetParam();
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    play::playRunScriptUpToAce(h);
    play::moveTopAndWait(h, 8, 0, 0.f);
    GameController* gc = h.game().gameController;
    ASSERT_TRUE(gc->isRemoving);
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.3f);
    ASSERT_TRUE(h.pressButton(c.button));
    EXPECT_EQ(gc->isRemoving, !c.deals);
    EXPECT_EQ(gc->deal_num() == 54, c.deals);
    h.advance(3.f);
    EXPECT_EQ(h.game().newGameWindow->node().activeSelf(), !c.deals);
    if (!c.deals) return;
    EXPECT_FALSE(gc->isRemoving);
    EXPECT_EQ(gc->completedCount, 0);
    EXPECT_TRUE(h.game().gameManager->GameStarted);
    // The replayed deal takes a move.
    play::moveTopAndWait(h, 1, 0);
    EXPECT_EQ(h.game().gameManager->currentMoves, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NewGameDuringRemoval,
                         ::testing::Values(DuringRemoval{"RandomShuffle", false},
                                           DuringRemoval{"Replay", true}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace tf
