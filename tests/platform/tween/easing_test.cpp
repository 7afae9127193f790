/*
 * Checks the easing curves first as plain functions of progress, then through running tweens. End
 * points are compared exactly and mid values within a tolerance, because only the ends must be
 * free of rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/tween_engine.h"
#include "tween_fixture.h"

namespace pf::testing {
namespace {

constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InSine,   Ease::OutSine,
                              Ease::InOutSine, Ease::InQuad,   Ease::OutQuad,
                              Ease::InOutQuad, Ease::OutCubic, Ease::OutBack};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(TweenEngine::evaluate(e, 0.f), 0.f);
        EXPECT_EQ(TweenEngine::evaluate(e, 1.f), 1.f);
        // Out of range progress is held at the ends rather than extrapolated.
        EXPECT_EQ(TweenEngine::evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(TweenEngine::evaluate(e, 1.5f), 1.f);
    }
}

// The expected values come from the curve formulas. OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75, and
// OutSine at 0.2 gives sin(0.2 * pi / 2) = sin(0.1 * pi).
TEST(Easing, MidValuesFollowTheirCurves) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::OutSine, 0.2f, std::sin(0.1f * pi)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.f - std::cos(pi / 4)) / 2},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(TweenEngine::evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // OutBack overshoots its target before settling.
    EXPECT_GT(TweenEngine::evaluate(Ease::OutBack, 0.7f), 1.f);
}

// Whatever the curve, a finished tween sits exactly on its target, however awkward the numbers.
TEST_F(TweenTest, FinishedTweenLandsExactlyOnItsTargetForEveryEase) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Values such as 0.1 and 0.3 have no exact binary form, so start + (target - start) may
        // miss the target by a rounding step. The exact comparisons below need the target itself
        // to be stored at the end.
        Node& n = node("n", {0.1f, -7.3f, 0.f});
        float v = 0.1f;
        Tween a = tweens.move(n, {0.3f, 1.7f, 0.7f}, 0.35f).ease(e);
        Tween b = tweens.value([&] { return v; }, [&](float x) { v = x; }, 0.3f, 0.35f).ease(e);
        run(30);
        EXPECT_FALSE(a.valid());
        EXPECT_FALSE(b.valid());
        EXPECT_EQ(n.position(), (Vec3{0.3f, 1.7f, 0.7f}));
        EXPECT_EQ(v, 0.3f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.f;
    tweens.value([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    // Half the duration tells the curves apart: OutQuad gives 0.75, where Linear would give 0.5
    // and InQuad 0.25.
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(v, TweenEngine::evaluate(TweenEngine::kDefaultEase, 0.5f));
    EXPECT_FLOAT_EQ(v, 0.75f);
}

}  // namespace
}  // namespace pf::testing
