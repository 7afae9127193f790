// When a scene at rest next needs a frame: what a frame loop that sleeps relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "platform/tween/tween_engine.h"

namespace pf::testing {
namespace {

Routine waitThen(double seconds, bool real, bool& done) {
    if (real) {
        co_await WaitRealSeconds{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    done = true;
}

class FrameDueTest : public CoreTest {
  protected:
    void SetUp() override {
        owner = &recorder("owner");
        scene.start();
        run(1);
    }
    Recorder* owner = nullptr;
};

TEST_F(FrameDueTest, NothingMovingNeedsNoFrame) {
    EXPECT_TRUE(std::isinf(scene.nextFrameDue()));
}

TEST_F(FrameDueTest, RunningTweensNeedEveryFrameAndPausedOnesNone) {
    for (TweenEngine* engine : {&scene.tweens(), &scene.motions()}) {
        SCOPED_TRACE(engine == &scene.tweens() ? "interface" : "moving pieces");
        Node& n = scene.createNode("n");
        Tween t = engine->scale(n, Vec3::all(2.f), 1.f).loops(-1, LoopType::Yoyo);
        run(1);
        EXPECT_EQ(scene.nextFrameDue(), 0.0);
        t.pause();
        run(1);
        EXPECT_TRUE(std::isinf(scene.nextFrameDue()));
        t.play();
        EXPECT_EQ(scene.nextFrameDue(), 0.0);
        t.kill();
        run(1);
    }
}

// A loop in steps is due at its next step, and says so; beside a tween that moves every frame
// the frame is due at once again.
TEST_F(FrameDueTest, ASteppedLoopIsDueAtItsNextStep) {
    Node& n = scene.createNode("n");
    Tween pulse = scene.tweens().scale(n, Vec3::all(2.f), 0.5f).loops(-1, LoopType::Yoyo);
    pulse.stepped(0.1f);
    run(1);  // a sixtieth into its first step
    bool stepped = false;
    EXPECT_NEAR(scene.nextFrameDue(&stepped), 0.1 - 1.0 / 60.0, 1e-4);
    EXPECT_TRUE(stepped);
    run(6);  // past the first step
    EXPECT_NEAR(scene.nextFrameDue(&stepped), 0.2 - 7.0 / 60.0, 1e-4);
    ctx.time.setTimeScale(0.5f);
    EXPECT_NEAR(scene.nextFrameDue(&stepped), 2.0 * (0.2 - 7.0 / 60.0), 1e-4) << "real seconds";
    ctx.time.setTimeScale(1.f);

    Tween other = scene.motions().scale(scene.createNode("m"), Vec3::all(2.f), 1.f);
    EXPECT_EQ(scene.nextFrameDue(&stepped), 0.0);
    EXPECT_FALSE(stepped);
    other.kill();
    pulse.kill();
    run(1);
    EXPECT_TRUE(std::isinf(scene.nextFrameDue(&stepped)));
    EXPECT_FALSE(stepped);
}

TEST_F(FrameDueTest, WaitsAreDueWhenTheyEndAtTheTimeScale) {
    bool scaled = false, real = false;
    owner->startRoutine(waitThen(2.0, false, scaled));
    owner->startRoutine(waitThen(3.0, true, real));
    EXPECT_NEAR(scene.nextFrameDue(), 2.0, 1e-6);
    ctx.time.setTimeScale(0.5f);
    EXPECT_NEAR(scene.nextFrameDue(), 3.0, 1e-6) << "two game seconds take four real ones";
    ctx.time.setTimeScale(1.f);

    // One long step, as after a sleep, ends both waits on time.
    scene.step(1.5f);
    EXPECT_NEAR(scene.nextFrameDue(), 0.5, 1e-6);
    scene.step(0.5f);
    EXPECT_TRUE(scaled);
    EXPECT_FALSE(real);
    EXPECT_NEAR(scene.nextFrameDue(), 1.0, 1e-6);
    scene.step(1.0f);
    EXPECT_TRUE(real);
    EXPECT_TRUE(std::isinf(scene.nextFrameDue()));
}

TEST_F(FrameDueTest, ComponentsAskForAFrameWhileTheyUpdate) {
    owner->onUpdate = [this] { scene.requestFrameIn(0.25); };
    run(1);
    EXPECT_NEAR(scene.nextFrameDue(), 0.25, 1e-9);
    owner->onUpdate = [this] {
        scene.requestFrameIn(0.75);
        scene.requestFrameIn(0.1);
    };
    run(1);
    EXPECT_NEAR(scene.nextFrameDue(), 0.1, 1e-9) << "the nearest request counts";
    owner->onUpdate = nullptr;
    run(1);
    EXPECT_TRUE(std::isinf(scene.nextFrameDue())) << "a request lasts one step";
}

}  // namespace
}  // namespace pf::testing
