/*
 * Checks what tweens write to: node coordinates, canvas group and material values, plain getters
 * and setters, and shakes. Most tests use linear easing and stop half way, where the expected
 * value is the mean of start and end, then finish the tween and compare the end exactly. The shake
 * tests share a fixture that records the offset after each small update, and they judge the
 * recording by its peaks and changes of direction rather than by exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/material_tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "tween_fixture.h"

namespace pf::testing {
namespace {

TEST_F(TweenTest, NodeTweensDriveTheirOwnCoordinates) {
    // The parent's offset and uneven scale make world and local values differ on x and y, so a
    // tween that wrote to the wrong space would miss the numbers below.
    Node& parent = node("parent", {10.f, 20.f, 0.f});
    parent.setLocalScale({2.f, 4.f, 1.f});
    Node& n = scene.createNode("child", &parent);
    n.setLocalPosition({1.f, 1.f, 1.f});  // world (12, 24, 1)

    // World targets: half way from (12, 24) to (14, 28) is (13, 26), although the local position
    // changes by only 0.5 on each axis.
    tweens.move(n, {14.f, 28.f, 3.f}, 1.f).ease(Ease::Linear);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().x, 13.f);
    EXPECT_FLOAT_EQ(n.position().y, 26.f);
    tweens.update(0.5f);
    EXPECT_EQ(n.position(), (Vec3{14.f, 28.f, 3.f}));

    n.setLocalPosition({1.f, 1.f, 0.f});
    // Local y runs from 1 to 3 and passes 2 half way, while x and z must keep their values.
    tweens.localMoveY(n, 3.f, 1.f).ease(Ease::Linear);
    tweens.update(0.5f);
    EXPECT_EQ(n.localPosition(), (Vec3{1.f, 2.f, 0.f}));
    tweens.update(0.5f);
    EXPECT_EQ(n.localPosition(), (Vec3{1.f, 3.f, 0.f}));

    // World y; local x untouched.
    tweens.moveY(n, 0.f, 1.f).ease(Ease::Linear);
    // Local y is 3 here, which is 20 + 3 * 4 = 32 in the world, so half way to 0 is 16.
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().y, 16.f);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().y, 0.f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 1.f);

    // Two tweens of different properties run on one node at once, and one update as long as both
    // must land them on their targets.
    tweens.localMove(n, {-1.f, 0.f, 0.f}, 1.f);
    tweens.scale(n, {0.5f, 3.f, 1.f}, 1.f);
    tweens.update(1.f);
    EXPECT_EQ(n.localPosition(), (Vec3{-1.f, 0.f, 0.f}));
    EXPECT_EQ(n.localScale(), (Vec3{0.5f, 3.f, 1.f}));
    EXPECT_EQ(parent.localScale(), (Vec3{2.f, 4.f, 1.f}));
}

TEST_F(TweenTest, FadesAndMaterialFloatsChangeOnlyTheirValue) {
    Node& n = node();
    CanvasGroup& group = n.add<CanvasGroup>();
    Material mat;
    mat.setColor({0.2f, 0.4f, 0.6f, 1.f});
    float v = 5.f;
    fade(tweens, group, 0.f, 1.f).ease(Ease::Linear);
    fade(tweens, mat, 0.5f, 1.f).ease(Ease::Linear);
    materialFloat(tweens, mat, Material::kNegativeFade, 1.f, 1.f).ease(Ease::Linear);
    // "_Glow" was not set before. The -1 expected half way to -2 means an unset float starts from
    // 0.
    materialFloat(tweens, mat, "_Glow", -2.f, 1.f).ease(Ease::Linear);
    tweens.value([&] { return v; }, [&](float x) { v = x; }, 7.f, 1.f).ease(Ease::Linear);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(mat.color().a, 0.75f);
    EXPECT_FLOAT_EQ(mat.negativeFade(), 0.5f);
    EXPECT_FLOAT_EQ(mat.getFloat("_Glow"), -1.f);
    EXPECT_FLOAT_EQ(v, 6.f);
    tweens.update(0.5f);
    EXPECT_EQ(group.alpha(), 0.f);
    // Fading the material moves alpha from 1 to 0.5 and must keep red, green and blue as they
    // were.
    EXPECT_EQ(mat.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(mat.negativeFade(), 1.f);
    EXPECT_EQ(mat.getFloat("_Glow"), -2.f);
    EXPECT_EQ(v, 7.f);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, WaitOnlyTakesTime) {
    int done = 0;
    Tween t = tweens.wait(0.5f).onComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(t.duration(), 0.5f);
    EXPECT_EQ(framesUntilDone(t), 30);
    EXPECT_EQ(done, 1);
}

// One offset from the origin per update, in x and y, plus the full position once the shake is
// over.
struct ShakeRecord {
    std::vector<Vec2> offsets;
    Vec3 end;
};

// Runs a shake to its end in steps of 1/240 s, fine enough to see the path between turns; one
// second gives about 240 offsets. The position is read after each update, so the last offset
// belongs to the finished shake. The z coordinate is checked on every step.
class ShakeTest : public TweenTest {
  protected:
    ShakeRecord shakeFor(float duration, float strength, int vibrato, float randomness,
                         bool fadeOut, Vec3 origin = {3.f, -2.f, 1.5f}) {
        Node& n = node("shaken", origin);
        Tween t = tweens.shake(n, duration, strength, vibrato, randomness, false, fadeOut)
                      .ease(Ease::Linear);
        ShakeRecord r;
        while (t.valid()) {
            tweens.update(1.f / 240.f);
            const Vec3 p = n.position();
            r.offsets.push_back({p.x - origin.x, p.y - origin.y});
            EXPECT_EQ(p.z, origin.z);
        }
        r.end = n.position();
        return r;
    }
};

TEST_F(ShakeTest, ShakesWithinItsStrengthAndEndsExactlyWhereItBegan) {
    const Vec3 origin{3.f, -2.f, 1.5f};
    const ShakeRecord r = shakeFor(1.f, 0.3f, 10, 90.f, true, origin);
    EXPECT_EQ(r.end, origin);
    float peak = 0.f;
    for (Vec2 o : r.offsets) peak = std::max(peak, o.length());
    EXPECT_LE(peak, 0.3f + 1e-5f);
    // The lower bound fails a shake that hardly moves, which the upper bound alone would let
    // through.
    EXPECT_GT(peak, 0.15f);
}

TEST_F(ShakeTest, TurnsAboutVibratoTimesASecondAndFadesOut) {
    const ShakeRecord r = shakeFor(1.f, 1.f, 10, 30.f, true);
    // With little randomness each turn nearly reverses the direction: count the reversals.
    int reversals = 0;
    Vec2 prev{};
    for (size_t i = 1; i < r.offsets.size(); ++i) {
        const Vec2 d = r.offsets[i] - r.offsets[i - 1];
        // A negative dot product means the new step points more than 90 degrees away from the last
        // one. `prev` starts at zero, so the first step cannot count as a reversal.
        if (prev.x * d.x + prev.y * d.y < 0.f) ++reversals;
        // Steps without movement are skipped, so a repeated position does not wipe out the
        // direction to compare with.
        if (d.length() > 0.f) prev = d;
    }
    EXPECT_GE(reversals, 7);
    EXPECT_LE(reversals, 11);
    // Largest offset in the half-open range from `from` up to `to`.
    auto peakOf = [&](size_t from, size_t to) {
        float p = 0.f;
        for (size_t i = from; i < to; ++i) p = std::max(p, r.offsets[i].length());
        return p;
    };
    const size_t q = r.offsets.size() / 4;
    // With fading, the first quarter has to swing more than twice as far as the last.
    EXPECT_GT(peakOf(0, q), 2.f * peakOf(3 * q, r.offsets.size()));

    const ShakeRecord steady = shakeFor(1.f, 1.f, 10, 30.f, false);
    const size_t sq = steady.offsets.size() / 4;
    float late = 0.f;
    // Looks at the third quarter, about 0.5 s to 0.75 s, and leaves out the last one, where the
    // shake has to come back to its origin even without fading.
    for (size_t i = 2 * sq; i < 3 * sq; ++i) late = std::max(late, steady.offsets[i].length());
    EXPECT_NEAR(late, 1.f, 0.05f);  // no fading: still at full strength past the middle
}

}  // namespace
}  // namespace pf::testing
