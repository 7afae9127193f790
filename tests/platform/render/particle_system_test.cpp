/*
 * Steps a scene at 60 frames a second through one firework effect and checks that nextFrameDue is
 * infinite before play, and 0.0 while sparks still need frames.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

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
    // The cap of 600 steps, ten seconds, ends the loop even if the scene keeps asking for frames;
    // the upper bound on frames then fails.
    int frames = 0;
    bool sawSparks = false;
    do {
        scene.step(1.f / 60.f);
        sawSparks = sawSparks || fx.aliveCount() > 0;
        ++frames;
    } while (scene.nextFrameDue() == 0.0 && frames < 600);
    EXPECT_TRUE(sawSparks);
    EXPECT_EQ(fx.aliveCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
    // A second of bursts, sparks that live under 1.7 s.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 60 * 3);
}

}  // namespace
}  // namespace pf
