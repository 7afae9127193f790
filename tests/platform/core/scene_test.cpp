/*
 * Checks the order in which a scene calls its components. Recorders log each callback, and the
 * expected logs fix the sequence: awake for the whole scene, then start, then in each frame the
 * updates, the tweens and the routines. Since take() empties the log, each comparison covers only
 * the calls since the last one.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/tween/tween_engine.h"

namespace pf::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(CoreTest, AwakeOfAllBeforeStartOfAllThenUpdatesInCreationOrder) {
    recorder("a");
    recorder("b");
    recorder("c");
    scene.start();
    EXPECT_EQ(take(), (Log{"a.awake", "b.awake", "c.awake", "a.start", "b.start", "c.start"}));
    scene.start();  // only once
    EXPECT_TRUE(take().empty());
    run(2);
    EXPECT_EQ(take(),
              (Log{"a.update", "b.update", "c.update", "a.update", "b.update", "c.update"}));
}

// The new component awakes once the factory has returned but before instantiate() does. It gets no
// update in the frame that made it: the next frame begins with its start, and its first update
// comes after those of a and b.
TEST_F(CoreTest, ComponentsMadeDuringPlayAwakeAtInstantiateAndStartBeforeTheirFirstUpdate) {
    Recorder& a = recorder("a");
    recorder("b");
    scene.start();
    take();
    bool made = false;
    a.onUpdate = [&] {
        if (made) return;
        made = true;
        scene.instantiate([this](Scene& s) -> Node& {
            Node& n = s.createNode("made");
            n.add<Recorder>(log, "made");
            log.push_back("factory done");
            return n;
        });
        log.push_back("instantiated");
    };
    run(2);
    EXPECT_EQ(take(), (Log{"a.update", "factory done", "made.awake", "instantiated", "b.update",
                           "made.start", "a.update", "b.update", "made.update"}));
}

TEST_F(CoreTest, OnlyActiveEnabledComponentsUpdate) {
    Recorder& a = recorder("a");
    Recorder& child = recorder("child", &a.node());
    Recorder& b = recorder("b");
    scene.start();
    take();
    a.node().setActive(false);
    b.setEnabled(false);
    run(1);
    EXPECT_EQ(take(), (Log{"a.disable", "child.disable", "b.disable"}));
    a.node().setActive(true);
    child.setEnabled(false);
    run(1);
    // Switching a back on also enables the child, whose own flag was never cleared; it is then
    // disabled by itself. b stays disabled, so only a updates.
    EXPECT_EQ(take(), (Log{"a.enable", "child.enable", "child.disable", "a.update"}));
}

Routine logNextFrame(std::vector<std::string>& log) {
    co_await NextFrame{};
    log.push_back("routine");
}

TEST_F(CoreTest, AFrameRunsUpdatesThenTweensThenRoutines) {
    Recorder& a = recorder("a");
    scene.start();
    a.startRoutine(logNextFrame(log));
    a.onUpdate = [&] {
        // Made during the frame, the tween still advances by this frame's whole step.
        if (scene.time().frameCount() == 1) {
            // The tween is exactly one frame long, so it completes in the frame that made it only
            // if it gets that frame's whole step. The check on the frame count keeps the second
            // update from making another.
            scene.tweens().wait(kFrame).onComplete([&] { log.push_back("tween"); });
        }
    };
    take();
    run(2);
    EXPECT_EQ(take(), (Log{"a.update", "tween", "routine", "a.update"}));
}

}  // namespace
}  // namespace pf::testing
