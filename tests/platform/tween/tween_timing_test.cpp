/*
 * Checks how update time turns into tween progress: delays, overshoot, zero duration, pausing and
 * the scene's time scale. Most tests feed the engine chosen steps, often quarter seconds, so that
 * with linear easing the expected value is simply the elapsed fraction. The last one goes through
 * the scene instead, where the game clock scales each step before the tweens see it.
 */
#include <gtest/gtest.h>

#include "tween_fixture.h"

namespace pf::testing {
namespace {

// At 60 frames a second, a 0.15 s move after a delay of 0.02 * i s ends in the first frame
// whose clock reaches delay + duration; sums of 1/60 that should hit it exactly still do.
TEST_F(TweenTest, DelayedTweenCompletesInTheFrameItsTimeIsReached) {
    // For i = 1 the total is 0.17 s, or 10.2 frames, so it ends in frame 11. For i = 0, 5 and 10
    // the totals are exactly 9, 15 and 21 frames, where rounding in the summed steps must not cost
    // an extra frame.
    const struct {
        int i;
        int frame;
    } cases[] = {{0, 9}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 17}, {10, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        Node& n = node();
        int completedAt = 0;
        int frame = 0;
        Tween t = tweens.move(n, {1.f, 0.f, 0.f}, 0.15f)
                      .delay(0.02f * static_cast<float>(c.i))
                      .onComplete([&] { completedAt = frame; });
        // The callback reads `frame` by reference. The loop makes one update fewer than expected
        // and leaves `frame` at c.frame, so the update after it is recorded under the right
        // number.
        for (frame = 1; frame < c.frame; ++frame) tweens.update(kFrame);
        EXPECT_TRUE(t.valid());
        EXPECT_LT(n.position().x, 1.f);
        tweens.update(kFrame);
        EXPECT_FALSE(t.valid());
        EXPECT_EQ(completedAt, c.frame);
        EXPECT_EQ(n.position().x, 1.f);
    }
}

TEST_F(TweenTest, FirstStepUsesTheWholeFrameWhateverTheCreationTime) {
    float v = 0.f;
    Tween t = tweens.value([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).ease(Ease::Linear);
    EXPECT_EQ(t.elapsed(), 0.f);
    tweens.update(0.25f);
    // The first update counts in full: 0.25 s gives a quarter of the way, with nothing taken off
    // for when the tween was created.
    EXPECT_FLOAT_EQ(t.elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenTest, OvershootAppliesTheEndValueAndZeroDurationEndsAtOnce) {
    Node& n = node();
    int done = 0;
    // OutBack swings past its target before settling, so an exact match after a 0.25 s step on a
    // 0.1 s move shows that the end value itself is applied.
    Tween slow = tweens.localMove(n, {2.f, 4.f, 0.f}, 0.1f).ease(Ease::OutBack);
    Tween instant = tweens.scale(n, Vec3::all(3.f), 0.f).onComplete([&] { ++done; });
    tweens.update(0.25f);
    EXPECT_FALSE(slow.valid());
    EXPECT_FALSE(instant.valid());
    EXPECT_EQ(n.localPosition(), (Vec3{2.f, 4.f, 0.f}));
    EXPECT_EQ(n.localScale(), Vec3::all(3.f));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Node& n = node();
    Tween t = tweens.move(n, {10.f, 0.f, 0.f}, 1.f).delay(0.5f).ease(Ease::Linear);
    tweens.update(0.25f);
    EXPECT_EQ(n.position().x, 0.f);  // waiting: untouched
    n.setPosition({4.f, 0.f, 0.f});
    tweens.update(0.25f);  // delay over: starts from where the node is now
    tweens.update(0.5f);
    // The move starts from 4, where the node was put during the wait, so half way to 10 is 7; a
    // start read at creation would give 5.
    EXPECT_FLOAT_EQ(n.position().x, 7.f);
    tweens.update(0.5f);
    EXPECT_EQ(n.position().x, 10.f);
    EXPECT_FALSE(t.valid());
}

TEST_F(TweenTest, PausedTweenHoldsItsPlaceUntilPlayed) {
    float v = 0.f;
    Tween t = tweens.value([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).ease(Ease::Linear);
    tweens.update(0.25f);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    // 2.5 s pass, more than the whole tween, and neither the value nor the elapsed time may
    // change.
    run(10, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FLOAT_EQ(t.elapsed(), 0.25f);
    t.play();
    EXPECT_TRUE(t.isPlaying());
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    // A quarter of the second is left after 0.25 + 0.5, so one more update of 0.25 s ends it.
    EXPECT_EQ(framesUntilDone(t, 0.25f), 1);
}

TEST_F(TweenTest, SceneDrivesTweensOnScaledGameTime) {
    Node& n = node();
    Tween t = tweens.move(n, {1.f, 0.f, 0.f}, 0.5f).ease(Ease::Linear);
    scene.time().setTimeScale(0.f);
    // At time scale 0 half a second of steps adds no tween time, so the move stays at its start.
    for (int i = 0; i < 30; ++i) scene.step(kFrame);
    EXPECT_EQ(n.position().x, 0.f);
    scene.time().setTimeScale(2.f);
    // Doubled, 0.125 s counts as 0.25 s, half of the 0.5 s move; the same step again finishes it.
    scene.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    scene.step(0.125f);
    EXPECT_FALSE(t.valid());
}

}  // namespace
}  // namespace pf::testing
