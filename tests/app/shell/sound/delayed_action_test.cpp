/*
 * Checks that a delayed callback runs once, counts real time and is dropped when its owner's node
 * is deactivated, and that a development key writes one screenshot. The fixture gives each wait
 * test a fresh node and component, and the callbacks write to locals that are read after stepping
 * the harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "table/wait_extantion.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// A component of its own in the game scene to own the waits.
class Owner : public pf::Component {};

class DelayedAction : public ::testing::Test {
  protected:
    void SetUp() override {
        node = &h.scene().createNode("owner");
        owner = &node->add<Owner>();
        h.step();
    }
    GameHarness h;
    pf::Node* node = nullptr;
    Owner* owner = nullptr;
};

TEST_F(DelayedAction, RunsOnceInTheFirstFrameAfterItsDelay) {
    int runs = 0;
    WaitExtantion::Wait(owner, 0.5f, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "never inside the call";
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    // Stops one frame short of the delay, so a callback that comes early is caught.
    h.steps(frames(0.5f) - 1);
    EXPECT_EQ(runs, 0);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return runs > 0; }), 0.5f, GameHarness::kFrame);
    // Long enough for four more delays of 0.5 s, so a repeating wait would show.
    h.advance(2.f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedAction, CountsRealTimeWhenGameTimeStands) {
    int runs = 0;
    WaitExtantion::Wait(owner, 4.f, [&] { ++runs; });
    h.ctx().time.setTimeScale(0.f);
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    // The frame limit of 5 s leaves room beyond the 4 s wait.
    EXPECT_NEAR(secondsUntil(
                    h, w, [&] { return runs > 0; }, frames(5.f)),
                4.f, GameHarness::kFrame);
    h.ctx().time.setTimeScale(1.f);
}

TEST_F(DelayedAction, IsDroppedForGoodWhenItsObjectIsDeactivated) {
    int runs = 0;
    WaitExtantion::Wait(owner, 0.5f, [&] { ++runs; });
    h.advance(0.2f);
    node->setActive(false);
    h.advance(0.1f);
    node->setActive(true);
    // A resumed wait would need 0.3 s more and a restarted one 0.5 s, so one second exposes
    // either.
    h.advance(1.f);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedAction, SeveralWaitsRunIndependently) {
    float first = -1.f;
    float second = -1.f;
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    // The longer wait is registered first, so running in order of registration would fail. A value
    // left at -1 means the callback never ran.
    WaitExtantion::Wait(owner, 0.4f, [&] { second = w.seconds(); });
    WaitExtantion::Wait(owner, 0.2f, [&] { first = w.seconds(); });
    h.advance(1.f);
    EXPECT_NEAR(first, 0.2f, GameHarness::kFrame);
    EXPECT_NEAR(second, 0.4f, GameHarness::kFrame);
}

// The development key O saves the frame as "ScreenShot" + the first free number + ".png" in
// the data folder; nothing is written without it.
TEST(ScreenCapture, TheOKeyWritesANumberedScreenshot) {
    GameHarness h;
    auto shots = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(h.dataDir())) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with("ScreenShot")) continue;
            EXPECT_GT(std::filesystem::file_size(e.path()), 0u);
            names.push_back(name);
        }
        return names;
    };
    h.advance(1.f);
    EXPECT_TRUE(shots().empty());
    h.ctx().input.keyDown(pf::Key::O);
    h.step();
    h.ctx().input.keyUp(pf::Key::O);
    h.steps(3);
    // Comparing whole lists also proves that one key press wrote no second file.
    EXPECT_EQ(shots(), std::vector<std::string>{"ScreenShot0001.png"});
}

}  // namespace
}  // namespace tf
