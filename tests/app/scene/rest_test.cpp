// The game at rest needs no frames: nothing it shows moves until a player acts or something
// falls due, and a frame after a long sleep finds everything where time has taken it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "state/timer.h"
#include "table/game_controller.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

float iconScale(GameHarness& h) {
    return state(h).DockIcons[0]->localScale().x;
}

double due(GameHarness& h) {
    return h.app().scenes().nextFrameDue();
}

TEST(AtRest, NewGamePulseWaitsWhileAWindowCoversIt) {
    GameHarness h;
    h.advance(1.f);
    // The pulse is on show, in steps: due by its next one.
    EXPECT_LE(due(h), GameController::kPulseStep + 1e-6) << "the pulse is on show";
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(1.f);
    const float held = iconScale(h);
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(iconScale(h), held);
    EXPECT_TRUE(std::isinf(due(h))) << "nothing moves under the window";

    h.game().newGameWindow->hide();
    h.advance(1.f);
    ASSERT_FALSE(h.game().newGameWindow->node().activeSelf());
    EXPECT_LE(due(h), GameController::kPulseStep + 1e-6);
    const float before = iconScale(h);
    h.advance(0.2f);
    EXPECT_NE(iconScale(h), before) << "the pulse goes on once the window is closed";
}

TEST(AtRest, TutorialOnAFirstRunNeedsNoFrames) {
    GameHarness::Options first;
    first.returning = false;
    GameHarness h(first);
    h.advance(2.f);
    ASSERT_TRUE(h.scene().find("TutorialWindow")->activeSelf());
    EXPECT_GT(due(h), 1.0);
}

TEST(AtRest, ShownClockIsDueAtItsNextSecondAndCatchesUpAfterASleep) {
    GameHarness h;
    h.prefs().setInt("TimeView", 1);
    state(h).setInfoView();
    // A deal where a move is sure: the first action on a random one may be a deal from the
    // stock, and a deal never starts the clock.
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    playTop(h, 0, 1);
    ASSERT_TRUE(Timer::instnace->timerOn) << "the clock is not running after the first move";
    h.advance(2.f);
    const double next = due(h);
    EXPECT_GT(next, 0.0);
    EXPECT_LE(next, 1.0 + 1e-6);
    const float before = Timer::instnace->GetTimer();
    // One step of five seconds, as the loop takes after sleeping that long.
    h.app().scenes().step(5.f);
    EXPECT_NEAR(Timer::instnace->GetTimer(), before + 5.f, 1e-3f);
    EXPECT_EQ(Timer::instnace->timerText->text(),
              "Time : " + Timer::GetTimerText(Timer::instnace->GetTimer()));
}

}  // namespace
}  // namespace tf
