/*
 * Checks the statistics window against the stored preferences: one row per suit level, the win
 * rate and streaks, the reset behind its question, and the level a won or abandoned game is booked
 * under. The tests write keys directly or play a game, open the window and compare its texts,
 * mostly as whole rows built by row(). The figures are read when the window opens and again after
 * a reset, so stored values must be in place before the opening. Wins come from LastRun, a saved
 * game one drop from its end; that drop adds one move and 99 points.
 */
#include "state/statistics_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/confirm_window.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "state/game_manager.h"
#include "state/timer.h"
#include "table/player_prefs.h"
#include "tests/app/shell/settings/settings_steps.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/app/state/win/last_run.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// The order must match row(), because the tests compare the two vectors element by element.
std::vector<std::string> rowTexts(const SuitInfo& r) {
    return {r.GamesPlayed->text(), r.GamesWon->text(),  r.GamesLost->text(),
            r.HighScore->text(),   r.BestMoves->text(), r.BestTime->text()};
}

// Score, moves and time are passed as text because a level without records shows a dash there,
// while the three counts show 0.
std::vector<std::string> row(int played, int won, int lost, const std::string& score,
                             const std::string& moves, const std::string& time) {
    return {"GamesPlayed : " + std::to_string(played),
            "Games Win : " + std::to_string(won),
            "Games Lose : " + std::to_string(lost),
            "Best Score : " + score,
            "Best Moves : " + moves,
            "Best Time : " + time};
}

// A level with no game yet: counts of zero, and no records, rate or runs to show.
const std::vector<std::string> kNoGames = row(0, 0, 0, "-", "-", "-");
const std::vector<std::string> kNoRate = {"Win Rate : -", "Streak : -"};

// The two figures below the six: the share won and the runs of wins.
std::vector<std::string> lastTexts(const SuitInfo& r) {
    // Kept apart from the six of rowTexts, so tests that set no streaks can compare a row without
    // them.
    return {r.WinRate->text(), r.Streak->text()};
}

StatisticsWindow* window(GameHarness& h) {
    return h.game().gameManager->statisticsWindow;
}

// The dock's statistics button, usable once a game has been dealt.
void openFromDock(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("StatisticsBtn"));
    h.advance(0.3f);
    ASSERT_TRUE(window(h)->node().activeSelf());
}

void closeWithButton(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("StatisticsClose"));
    // The check comes after a wait, so that the closing has run its course before the node is
    // looked at.
    h.advance(0.3f);
    ASSERT_FALSE(window(h)->node().activeSelf());
}

// The reset button, then the question's answer pressed as a player would.
void answerReset(GameHarness& h, const std::string& answer) {
    // Callers open the statistics window first. Either answer must close the question, so the last
    // check holds for ConfirmYes and ConfirmNo alike.
    ASSERT_TRUE(h.pressButton("ResetStats"));
    h.advance(0.3f);
    ASSERT_TRUE(h.game().resetConfirm->node().activeSelf());
    ASSERT_TRUE(h.pressButton(answer));
    h.advance(0.3f);
    ASSERT_FALSE(h.game().resetConfirm->node().activeSelf());
}

// n is the key suffix, one less than the level: n = 0 is level 1. Only stored values change, so a
// window already open keeps its old texts. The two streak keys are not written here; tests that
// need them set them separately.
void setLevel(GameHarness& h, int n, int played, int won, int lost, int score, int moves,
              float time) {
    h.prefs().setInt(PlayerPrefs::LevelKey("GamesPlayed", n), played);
    h.prefs().setInt(PlayerPrefs::LevelKey("GamesWon", n), won);
    h.prefs().setInt(PlayerPrefs::LevelKey("GamesLost", n), lost);
    h.prefs().setInt(PlayerPrefs::LevelKey("HighScore", n), score);
    h.prefs().setInt(PlayerPrefs::LevelKey("BestMoves", n), moves);
    h.prefs().setFloat(PlayerPrefs::LevelKey("BestTime", n), time);
}

TEST(StatisticsWindow, AFreshInstallationShowsZeroGamesAndNoRecordsInEveryRow) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    openFromDock(h);
    ASSERT_EQ(window(h)->suit.size(), 3u);
    for (const SuitInfo& r : window(h)->suit) {
        EXPECT_EQ(rowTexts(r), kNoGames);
        EXPECT_EQ(lastTexts(r), kNoRate);
    }
}

TEST(StatisticsWindow, TheWinRateIsAWholePercentRoundedHalfUp) {
    struct Case {
        int won, played;
        const char* text;
    };
    // No games give a dash, but three games without a win give 0%. 1 of 8 is 12.5 and rounds up to
    // 13%. More wins than games, as in 9 of 4, is held at 100%.
    for (Case c : {Case{0, 0, "-"}, Case{0, 3, "0%"}, Case{1, 3, "33%"}, Case{2, 3, "67%"},
                   Case{1, 8, "13%"}, Case{5, 5, "100%"}, Case{9, 4, "100%"}}) {
        EXPECT_EQ(StatisticsWindow::winRate(c.won, c.played), c.text) << c.won << "/" << c.played;
    }
}

// Wins in a row: a win lengthens the run and may set the best; a game left unwon after a move
// ends it; a game left before any move leaves it alone; the reset clears both.
TEST(Statistics, StreaksFollowWinsAndLossesAndTheResetClearsThem) {
    LastRun file(500, 40);
    {
        // This harness has its own block so that it is gone before the next one opens the same
        // data folder. The second harness then starts from the counts and streaks the first one
        // left there.
        GameHarness h(file.options());
        h.prefs().setInt("CurrentStreak0", 2);
        h.prefs().setInt("BestStreak0", 2);
        // Four played and two won before this game; its first move makes five played and its win
        // makes three won.
        h.prefs().setInt("GamesPlayed0", 4);
        h.prefs().setInt("GamesWon0", 2);
        playLastRun(h);
        h.advance(4.f);
        ASSERT_TRUE(h.game().gameManager->GameWin);
        EXPECT_EQ(h.prefs().getInt("CurrentStreak0"), 3);
        EXPECT_EQ(h.prefs().getInt("BestStreak0"), 3);
    }
    GameHarness h(file.options());
    h.dealDeck(play::scriptedRunDeck());
    play::startThroughWindow(h, "RandomShuffle");
    EXPECT_EQ(h.prefs().getInt("CurrentStreak0"), 3) << "left before a move";
    h.dealDeck(play::scriptedRunDeck());
    // One move is enough to count this as the sixth game played, so leaving it now is a loss: the
    // current run drops from 3 to 0 while the best stays at 3.
    play::moveTopAndWait(h, 1, 0);
    ASSERT_TRUE(h.game().gameManager->firstMove);
    play::startThroughWindow(h, "RandomShuffle");
    EXPECT_EQ(h.prefs().getInt("CurrentStreak0"), 0);
    EXPECT_EQ(h.prefs().getInt("BestStreak0"), 3);
    openFromDock(h);
    // Six played (the won one counted at its first move), three won.
    EXPECT_EQ(lastTexts(window(h)->suit[0]),
              (std::vector<std::string>{"Win Rate : 50%", "Streak : 0, Best : 3"}));
    // The window stays open through the reset, so the rate and streak texts checked below must be
    // redrawn without a new opening.
    ASSERT_NO_FATAL_FAILURE(answerReset(h, "ConfirmYes"));
    EXPECT_FALSE(h.prefs().hasKey("BestStreak0"));
    EXPECT_EQ(lastTexts(window(h)->suit[0]), kNoRate);
}

TEST(StatisticsWindow, RowIShowsTheKeysWithSuffixIAsTheyStoodAtTheOpening) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    // 83.4 s shows as 01:23 with the fraction dropped, and 3725 s = 62 * 60 + 5 as 62:05, since
    // minutes do not roll over into hours. A score below zero is still shown as a record; the
    // zeros of the level without a win show as dashes.
    setLevel(h, 0, 12, 5, 7, 598, 130, 83.4f);
    setLevel(h, 1, 3, 1, 2, -5, 1234, 3725.f);
    setLevel(h, 2, 1, 0, 1, 0, 0, 0.f);
    openFromDock(h);
    const std::vector<std::string> want[3] = {row(12, 5, 7, "598", "130", "01:23"),
                                              row(3, 1, 2, "-5", "1234", "62:05"),
                                              row(1, 0, 1, "-", "-", "-")};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rowTexts(window(h)->suit[i]), want[i]) << i;

    // Not refreshed while open; refreshed at the next opening.
    h.prefs().setInt("GamesWon2", 4);
    // A frame passes so that a window which refreshed itself on each frame would show the 4 here
    // and fail the check.
    h.step();
    EXPECT_EQ(window(h)->suit[2].GamesWon->text(), "Games Win : 0");
    closeWithButton(h);
    openFromDock(h);
    EXPECT_EQ(window(h)->suit[2].GamesWon->text(), "Games Win : 4");
}

// Names without the level suffix; PlayerPrefs::LevelKey adds it, which makes 24 keys over the
// three levels. A new per-level statistic has to be listed here for the reset test to cover it.
constexpr const char* kStatKeys[] = {"GamesPlayed", "GamesWon", "GamesLost",     "HighScore",
                                     "BestMoves",   "BestTime", "CurrentStreak", "BestStreak"};

TEST(StatisticsWindow, ResetAsksFirstThenDeletesTheStatisticsOfEveryLevelAndNothingElse) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    for (int n = 0; n < 3; ++n) {
        // All three levels are filled, so a reset that reached only the level being played would
        // be caught.
        setLevel(h, n, 9, 4, 5, 612, 140, 300.f);
        h.prefs().setInt(PlayerPrefs::LevelKey("CurrentStreak", n), 2);
        h.prefs().setInt(PlayerPrefs::LevelKey("BestStreak", n), 3);
    }
    openFromDock(h);
    const std::vector<std::string> before = rowTexts(window(h)->suit[1]);
    ASSERT_EQ(before, row(9, 4, 5, "612", "140", "05:00"));
    ASSERT_TRUE(h.pressButton("ResetStats"));
    h.advance(0.3f);
    // Only asked: nothing is gone yet, and the window asked for stays under the question.
    EXPECT_TRUE(h.game().resetConfirm->node().activeSelf());
    EXPECT_TRUE(h.prefs().hasKey("GamesPlayed1"));
    EXPECT_EQ(rowTexts(window(h)->suit[1]), before);
    ASSERT_TRUE(h.pressButton("ConfirmYes"));
    h.advance(0.3f);
    EXPECT_FALSE(h.game().resetConfirm->node().activeSelf());
    // The rows turn to zeros and dashes in the window that is already open.
    for (const SuitInfo& r : window(h)->suit) EXPECT_EQ(rowTexts(r), kNoGames);
    for (const char* name : kStatKeys) {
        for (int n = 0; n < 3; ++n)
            EXPECT_FALSE(h.prefs().hasKey(PlayerPrefs::LevelKey(name, n))) << name << n;
    }
    // These two keys live in the same preferences as the statistics, so a reset that wiped the
    // whole store would fail here.
    EXPECT_EQ(h.prefs().getInt("Level"), 1);
    EXPECT_EQ(h.prefs().getInt("FirstTimeGameRunn"), 1);
    EXPECT_TRUE(window(h)->node().activeSelf());
    // The statistics window is still up, so closing the question above it must not set the table
    // going again.
    EXPECT_TRUE(h.game().gameManager->GamePaused);
}

// Cancel, the back key and Enter (the safe answer) all leave every figure where it was; the
// back key closes the question only, not the statistics beneath it.
TEST(StatisticsWindow, ResetDeclinedKeepsEverything) {
    enum class Way { Cancel, BackKey, Enter };
    // Each way gets its own harness, so one answer cannot hide the effect of another. The trace
    // shows the number of the way: 0 for Cancel, 1 for BackKey, 2 for Enter.
    for (Way way : {Way::Cancel, Way::BackKey, Way::Enter}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameHarness h;
        h.dealDeck(play::scriptedRunDeck());
        setLevel(h, 0, 9, 4, 5, 612, 140, 300.f);
        h.prefs().setInt("BestStreak0", 3);
        openFromDock(h);
        ASSERT_TRUE(h.pressButton("ResetStats"));
        h.advance(0.3f);
        ASSERT_TRUE(h.game().resetConfirm->node().activeSelf());
        switch (way) {
            case Way::Cancel:
                ASSERT_TRUE(h.pressButton("ConfirmNo"));
                break;
            case Way::BackKey:
                steps::backKeyFrame(h);
                break;
            case Way::Enter:
                h.typeKey(pf::Key::Enter);
                break;
        }
        h.advance(0.3f);
        EXPECT_FALSE(h.game().resetConfirm->node().activeSelf());
        EXPECT_TRUE(window(h)->node().activeSelf());
        EXPECT_EQ(rowTexts(window(h)->suit[0]), row(9, 4, 5, "612", "140", "05:00"));
        // The texts alone would not prove much, as the window could still be showing values whose
        // keys are gone; so the keys are checked too.
        for (const char* name : {"GamesPlayed0", "HighScore0", "BestTime0", "BestStreak0"})
            EXPECT_TRUE(h.prefs().hasKey(name)) << name;
    }
}

// level counts from 1 and row from 0. mixed sets the MixedSuit preference, which must not move the
// win: level 2 with mixed suits still counts in row 1.
struct WinCase {
    int level;
    bool mixed;
    size_t row;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing case, so it
// must stay in the namespace of WinCase.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.mixed ? " mixed" : "");
}

class WinsByLevel : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinsByLevel, AWinCountsInTheRowOfItsLevelOnly) {
    const WinCase& c = GetParam();
    // The saved game and the Level preference are given the same level. Its 40 moves and the
    // winning drop make the 41 expected below.
    LastRun file(500, 40, c.level);
    GameHarness h(file.options());
    h.prefs().setInt("Level", c.level);
    h.prefs().setInt("MixedSuit", c.mixed ? 1 : 0);
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(h.game().gameManager->GameWin);
    // Opened directly instead of through openFromDock, because the win has just brought up its own
    // panel.
    window(h)->show();
    h.advance(0.3f);
    // The losing rows are checked as well: a win written under two keys would pass a look at row
    // c.row alone.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window(h)->suit[i].GamesWon->text(),
                  std::string("Games Win : ") + (i == c.row ? "1" : "0"))
            << i;
        EXPECT_EQ(window(h)->suit[i].BestMoves->text(),
                  std::string("Best Moves : ") + (i == c.row ? "41" : "-"))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WinsByLevel,
                         ::testing::Values(WinCase{1, false, 0}, WinCase{3, false, 2},
                                           WinCase{2, true, 1}));

// Picks another suit level in the settings while a game is on, as a player would.
void chooseLevelInTheSettings(GameHarness& h, int level) {
    // Picking a level during a game brings up a notification, which has to be confirmed before the
    // settings are closed. A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    settings::open(h);
    ASSERT_TRUE(settings::press(h, "SuitLevel" + std::to_string(level)));
    h.advance(0.4f);
    ASSERT_TRUE(h.pressButton("NotificationOk"));
    h.advance(0.4f);
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.4f);
}

// A game counts under the level of its cards: the level picked for the next deal does not
// take its win, its records or its loss.
TEST(Statistics, AGameCountsUnderTheLevelItIsPlayedAt) {
    {
        SCOPED_TRACE("won after picking four suits");
        LastRun file(500, 40);
        GameHarness h(file.options());
        play::startThroughWindow(h, "LoadLastSavedGame", 1.5f);
        ASSERT_NO_FATAL_FAILURE(chooseLevelInTheSettings(h, 3));
        // The controller already holds the new level while the cards on the table are still those
        // of level 1, so a win booked by this value would land under suffix 2.
        ASSERT_EQ(h.game().gameController->level, 3);
        // The Ace waits on column 1 and the run on column 0. The 4.5 s cover both the run's flight
        // and the pause before the win is declared. The score becomes 500 - 1 + 100 = 599.
        play::moveTopAndWait(h, 1, 0, 4.5f);
        ASSERT_TRUE(h.game().gameManager->GameWin);
        EXPECT_EQ(h.prefs().getInt("GamesWon0"), 1);
        EXPECT_EQ(h.prefs().getInt("HighScore0"), 599);
        EXPECT_EQ(h.prefs().getInt("GamesWon2"), 0);
        EXPECT_EQ(h.prefs().getInt("HighScore2"), 0);
    }
    {
        SCOPED_TRACE("left after picking two suits");
        GameHarness h;
        h.dealDeck(play::scriptedRunDeck());
        play::moveTopAndWait(h, 1, 0);
        ASSERT_TRUE(h.game().gameManager->firstMove);
        EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 1);
        ASSERT_NO_FATAL_FAILURE(chooseLevelInTheSettings(h, 2));
        // Leaving and dealing happen in one step: the loss must go to suffix 0, the level of the
        // old cards, although the new deal is played at index 1.
        play::startThroughWindow(h, "RandomShuffle");
        EXPECT_EQ(h.prefs().getInt("GamesLost0"), 1);
        EXPECT_EQ(h.prefs().getInt("GamesLost1"), 0);
        EXPECT_EQ(h.game().gameController->playedLevelIndex(), 1) << "the new deal's level";
    }
}

TEST(StatisticsWindow, AfterAResetTheNextWinSetsTheBestsFromThatGameAlone) {
    LastRun file(500, 40);
    GameHarness h(file.options());
    // Records no game of this file can beat.
    setLevel(h, 0, 50, 20, 30, 5000, 5, 1.f);
    h.step();
    window(h)->show();
    h.advance(0.3f);
    // A record that outlived the reset would also outlive the win: 5000 points beat 599, 5 moves
    // beat 41, and 1 s is shorter than the wait from the drop to the panel.
    ASSERT_NO_FATAL_FAILURE(answerReset(h, "ConfirmYes"));
    closeWithButton(h);
    playLastRun(h);
    h.advance(4.f);
    ASSERT_TRUE(h.game().gameManager->GameWin);
    // The win has stopped the clock, so the time read now is still the one that was stored as the
    // best.
    const float t = h.game().timer->Currenttime;
    EXPECT_EQ(h.prefs().getInt("HighScore0"), h.game().gameManager->currentScore);
    EXPECT_EQ(h.prefs().getInt("BestMoves0"), 41);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("BestTime0"), t);
    EXPECT_EQ(h.prefs().getInt("GamesWon0"), 1);
    window(h)->show();
    h.advance(0.3f);
    EXPECT_EQ(window(h)->suit[0].BestTime->text(), "Best Time : " + Timer::GetTimerText(t));
}

TEST(StatisticsWindow, BackKeyWaitsForTheFirstDealThenClosesOnce) {
    GameHarness h;
    h.advance(0.5f);
    // Before the first game the dock's button is dimmed; the window can still be asked for.
    EXPECT_FALSE(h.pressButton("StatisticsBtn"));
    window(h)->show();
    h.advance(0.3f);
    // Before the first deal the back key leaves the window up, while its own close button works at
    // once.
    h.backKey(10);
    h.advance(0.3f);
    EXPECT_TRUE(window(h)->node().activeSelf());
    closeWithButton(h);

    h.dealDeck(play::scriptedRunDeck());
    openFromDock(h);
    // The count so far is kept so that only the closing by the back key is measured; a second
    // PopupOut would mean that the window was closed twice.
    const int popupOut = steps::oneShots(h, "PopupOut");
    h.backKey(30);
    EXPECT_FALSE(window(h)->node().activeSelf());
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + 1);
}

}  // namespace
}  // namespace tf
