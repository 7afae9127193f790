#include <gtest/gtest.h>

#include "core_fixture.h"

namespace pf::testing {
namespace {

// Logs the frame in which it comes back from each wait.
Routine waits(Scene& scene, std::vector<long long>& resumed, std::vector<double> seconds,
              bool real) {
    for (double s : seconds) {
        if (real) {
            co_await WaitRealSeconds{s};
        } else {
            co_await WaitSeconds{s};
        }
        resumed.push_back(scene.time().frameCount());
    }
}

class RoutineTest : public CoreTest {
  protected:
    void SetUp() override {
        owner = &recorder("owner");
        scene.start();
    }
    Recorder* owner = nullptr;
    std::vector<long long> resumed;
};

TEST_F(RoutineTest, WaitsResumeInTheFirstFrameThatReachesTheirEnd) {
    for (bool real : {false, true}) {
        SCOPED_TRACE(real ? "real" : "scaled");
        resumed.clear();
        const long long base = scene.time().frameCount();
        owner->startRoutine(waits(scene, resumed, {0.5, 0.1, 0.25}, real));
        EXPECT_EQ(owner->routineCount(), 1u);
        run(60);
        // 30 frames reach 0.5 s, then 6 more reach 0.1 s, then 15 more 0.25 s.
        EXPECT_EQ(resumed, (std::vector<long long>{base + 30, base + 36, base + 51}));
        EXPECT_EQ(owner->routineCount(), 0u);
    }
}

TEST_F(RoutineTest, AWaitBegunInAFrameNeverEndsInThatFrame) {
    // Started from an update, after this frame's clock has moved: even a wait of nothing
    // ends in the next frame at the earliest.
    long long startedAt = -1;
    owner->onUpdate = [&] {
        if (startedAt >= 0) return;
        startedAt = scene.time().frameCount();
        owner->startRoutine(waits(scene, resumed, {0.0, 0.0}, false));
        owner->startRoutine(waits(scene, resumed, {0.0}, true));
    };
    run(4);
    ASSERT_EQ(resumed.size(), 3u);
    EXPECT_EQ(resumed[0], startedAt + 1);
    EXPECT_EQ(resumed[1], startedAt + 1);
    EXPECT_EQ(resumed[2], startedAt + 2);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeWaitsOnly) {
    scene.time().setTimeScale(0.f);
    std::vector<long long> real;
    owner->startRoutine(waits(scene, resumed, {0.5}, false));
    owner->startRoutine(waits(scene, real, {0.5}, true));
    run(120);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(real.size(), 1u);
    scene.time().setTimeScale(1.f);
    run(30);
    EXPECT_EQ(resumed.size(), 1u);
}

TEST_F(RoutineTest, DeactivationDropsRoutinesForGoodAndReactivationDoesNotResumeThem) {
    owner->startRoutine(waits(scene, resumed, {0.5}, false));
    owner->startRoutine(waits(scene, resumed, {0.25, 0.5}, true));
    run(10);
    owner->node().setActive(false);
    EXPECT_EQ(owner->routineCount(), 0u);
    run(10);
    owner->node().setActive(true);
    run(120);
    EXPECT_TRUE(resumed.empty());
    // An inactive owner cannot start one either.
    owner->node().setActive(false);
    owner->startRoutine(waits(scene, resumed, {0.1}, false));
    owner->node().setActive(true);
    run(30);
    EXPECT_TRUE(resumed.empty());
}

Routine deactivatesItsOwner(Node& node, std::vector<std::string>& log) {
    co_await WaitSeconds{0.1};
    node.setActive(false);
    log.push_back("went on to its next wait");
    co_await WaitSeconds{0.1};
    log.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnNodeIsDroppedWithTheOthers) {
    // The owner's parent goes too, so a whole subtree is switched off from inside a routine.
    Node& parent = scene.createNode("parent");
    owner->node().setParent(&parent);
    owner->startRoutine(waits(scene, resumed, {0.05, 0.5}, false));
    owner->startRoutine(deactivatesItsOwner(parent, log));
    owner->startRoutine(waits(scene, resumed, {0.5}, true));
    run(60);
    EXPECT_EQ(resumed.size(), 1u);  // the first wait of the first routine, before the switch
    EXPECT_EQ(std::count(log.begin(), log.end(), "went on to its next wait"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(owner->routineCount(), 0u);
    parent.setActive(true);
    run(60);
    EXPECT_EQ(resumed.size(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    // The owner still runs new routines once active again.
    owner->startRoutine(waits(scene, resumed, {0.1}, false));
    run(6);
    EXPECT_EQ(resumed.size(), 2u);
}

Routine restartsItsOwner(Component& owner, Scene& scene, std::vector<long long>& resumed) {
    co_await WaitSeconds{0.05};
    owner.node().setActive(false);
    owner.node().setActive(true);
    owner.startRoutine(waits(scene, resumed, {0.1}, false));
}

TEST_F(RoutineTest, ARoutineStartedAfterItsOwnerWasSwitchedOffAndOnSurvives) {
    owner->startRoutine(restartsItsOwner(*owner, scene, resumed));
    run(30);
    EXPECT_EQ(resumed.size(), 1u);
}

}  // namespace
}  // namespace pf::testing
