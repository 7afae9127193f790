#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "state/timer.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

struct TextCase {
    float seconds;
    const char* text;
};

class ClockText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ClockText, MinutesAndSecondsRoundedHalfToEven) {
    EXPECT_EQ(Timer::GetTimerText(GetParam().seconds), GetParam().text)
        << GetParam().seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Seconds, ClockText,
                         ::testing::Values(TextCase{0.f, "00:00"}, TextCase{9.4f, "00:09"},
                                           TextCase{9.5f, "00:10"}, TextCase{10.5f, "00:10"},
                                           TextCase{59.4f, "00:59"}, TextCase{59.5f, "01:00"},
                                           TextCase{600.f, "10:00"}, TextCase{6000.f, "100:00"}));

Timer& clockOf(GameHarness& h) {
    return *h.game().timer;
}

// The clock counts game time from the first move, with the label "Time : mm:ss"; windows do
// not stop it; a new deal from the new-game window does, and the next first move starts it
// from zero again.
TEST(Clock, RunsFromTheFirstMoveOnGameTime) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 9).build());
    Timer& clock = clockOf(h);
    EXPECT_FALSE(clock.timerOn);
    h.advance(3.f);
    EXPECT_FLOAT_EQ(clock.Currenttime, 0.f);

    moveTop(h, 0, 1);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_TRUE(clock.timerOn);
    h.advance(5.f);
    EXPECT_NEAR(clock.GetTimer(), w.seconds(), 1e-3f);
    EXPECT_EQ(clock.timerText->text(), "Time : 00:05");

    // Opening and closing a window leaves it running.
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("CloseBtn"));
    h.advance(65.f);
    EXPECT_TRUE(clock.timerOn);
    EXPECT_NEAR(clock.GetTimer(), w.seconds(), 1e-2f);
    EXPECT_EQ(clock.timerText->text(), "Time : " + Timer::GetTimerText(w.seconds()));
    EXPECT_EQ(clock.timerText->text().substr(0, 9), "Time : 01");

    // A new deal from the new-game window stops it and shows the new game's zero.
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("RandomShuffle"));
    EXPECT_FALSE(clock.timerOn);
    h.advance(3.f);
    EXPECT_EQ(clock.timerText->text(), "Time : 00:00");
}

// Every way to a fresh deal shows "Time : 00:00" until its first move, and so does a launch.
TEST(Clock, ANewDealAndALaunchShowZeroWithTheLabel) {
    DataFolder dir;
    {
        GameHarness h(dir.options());
        EXPECT_EQ(clockOf(h).timerText->text(), "Time : 00:00");
        for (const char* button : {"RandomShuffle", "Replay"}) {
            SCOPED_TRACE(button);
            h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
            ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
            h.advance(4.f);
            ASSERT_EQ(clockOf(h).timerText->text(), "Time : 00:04");
            openNewGameWindow(h);
            ASSERT_TRUE(h.pressButton(button));
            h.advance(2.f);
            EXPECT_EQ(clockOf(h).timerText->text(), "Time : 00:00");
        }
        h.quitApp();
    }
    GameHarness again(dir.options());
    again.advance(1.f);
    EXPECT_EQ(clockOf(again).timerText->text(), "Time : 00:00");
}

// Time in the background (a minimised window) is not game time, however long the frame that
// brings the game back.
TEST(Clock, StopsWhileTheGameIsInTheBackground) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    h.advance(2.f);
    const float before = clockOf(h).GetTimer();
    h.goToBackground();
    h.advance(10.f);
    h.comeBack();
    h.app().scenes().step(10.f);
    EXPECT_NEAR(clockOf(h).GetTimer(), before, 1e-3f);
    EXPECT_TRUE(clockOf(h).timerOn);
    h.advance(3.f);
    EXPECT_NEAR(clockOf(h).GetTimer(), before + 3.f, 0.05f);
    EXPECT_EQ(clockOf(h).timerText->text(), "Time : 00:05");
}

TEST(Clock, ANewGamesFirstMoveStartsItFromZero) {
    GameHarness h;
    const auto deck = DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build();
    h.dealDeck(deck);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    h.advance(10.f);
    ASSERT_GT(clockOf(h).Currenttime, 9.f);
    h.dealDeck(deck);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    EXPECT_LT(clockOf(h).Currenttime, 0.5f);
    EXPECT_TRUE(clockOf(h).timerOn);
}

// The clock item is on the top bar only when "TimeView" is stored as on; it counts either way.
TEST(Clock, ItemShowsOnlyWhenChosen) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "TimeView on" : "TimeView off");
        DataFolder dir;
        {
            GameHarness first(dir.options());
            first.prefs().setInt("TimeView", shown ? 1 : 0);
            first.prefs().flush();
        }
        GameHarness h(dir.options());
        h.advance(0.5f);
        EXPECT_EQ(state(h).Time->activeSelf(), shown);
        h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
        ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
        h.advance(2.f);
        EXPECT_GT(clockOf(h).Currenttime, 1.9f);
    }
}

}  // namespace
}  // namespace tf
