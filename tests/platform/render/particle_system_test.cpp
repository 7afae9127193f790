#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace pf {
namespace {

TEST(ParticleSystem, FireworksNeedFramesOnlyUntilTheLastSparkHasFaded) {
    Context ctx;
    Scene scene(ctx);
    Sprite spark(Image(8, 8, Image::pack(255, 255, 255, 255)));
    ParticleSystem& fx = scene.createNode("fx").add<ParticleSystem>();
    fx.setSprite(&spark);
    fx.setRate(3.f, 1.f);
    scene.start();
    scene.step(1.f / 60.f);
    EXPECT_TRUE(std::isinf(scene.nextFrameDue()));

    fx.play();
    int frames = 0, moved = 0;
    bool sawSparks = false;
    std::vector<Vec3> before;
    do {
        scene.step(1.f / 60.f);
        sawSparks = sawSparks || fx.aliveCount() > 0;
        ++frames;
        std::vector<Vec3> now;
        for (size_t i = 0; i < fx.node().childCount(); ++i) {
            const Node* n = fx.node().child(i);
            if (n->activeSelf()) now.push_back(n->position());
        }
        if (now != before) ++moved;
        before = std::move(now);
        // Sparks move 30 times a second: the frame between has nothing to show, and the
        // scene says when the next step is due.
        const double due = scene.nextFrameDue();
        if (std::isinf(due)) break;
        EXPECT_GT(due, 0.0);
        EXPECT_LE(due, ParticleSystem::kStep + 1e-4);
    } while (frames < 600);
    EXPECT_TRUE(sawSparks);
    EXPECT_NEAR(moved, frames / 2, 3);
    EXPECT_EQ(fx.aliveCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
    // A second of bursts, sparks that live under 1.7 s.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 60 * 3);
}

// Given the spark at several sizes, each spark is drawn with the one nearest its size (which
// the draw list then copies at its own size instead of resampling it).
TEST(ParticleSystem, EachSparkTakesTheSpriteNearestItsSize) {
    Context ctx;
    Scene scene(ctx);
    std::vector<std::unique_ptr<Sprite>> sizes;
    std::vector<const Sprite*> bySize;
    for (int px = 4; px <= 14; px += 2) {
        sizes.push_back(std::make_unique<Sprite>(Image(px, px, Image::pack(255, 255, 255, 255))));
        bySize.push_back(sizes.back().get());
    }
    ParticleSystem& fx = scene.createNode("fx").add<ParticleSystem>();
    fx.setSprites(bySize);
    scene.start();
    fx.play();
    int checked = 0;
    for (int f = 0; f < 90; ++f) {
        scene.step(1.f / 60.f);
        for (size_t i = 0; i < fx.node().childCount(); ++i) {
            const Node* n = fx.node().child(i);
            if (!n->activeSelf()) continue;
            const Sprite* got = n->get<SpriteRenderer>()->sprite();
            ASSERT_NE(got, nullptr);
            const float size = got->size().x * n->localScale().x;
            for (const Sprite* other : bySize)
                EXPECT_LE(std::abs(got->size().x - size), std::abs(other->size().x - size) + 1e-6f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace pf
