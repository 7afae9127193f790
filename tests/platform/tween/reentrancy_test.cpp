#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace pf::testing {
namespace {

// Callbacks run in the middle of an update; whatever they do to the engine or the scene, the
// update goes on safely (these tests are meant to run under the address sanitizer too).

TEST_F(TweenTest, CallbackKillsTheTweenBeingUpdated) {
    // Each callback reads its own captured state after killing its tween, so the engine must
    // keep the callable alive until it returns. The capture is big enough to live on the heap.
    const std::vector<int> state(64, 1);
    int reads = 0;
    int moves = 0;
    int completed = 0;
    Node& n = node("n");
    Tween self;
    // Killed from its own start: it never moves.
    self = tweens.move(n, {1.f, 0.f, 0.f}, 1.f).onStart([&, state] {
        self.kill();
        reads += state.front();
    });
    // Killed from its own setter.
    float v = 0.f;
    Tween value;
    value = tweens
                .value([&] { return v; },
                       [&, state](float x) {
                           if (++moves == 3) value.kill();
                           v = x;
                           reads += state.front();
                       },
                       1.f, 1.f)
                .onComplete([&] { ++completed; });
    // Completed from its own start: jumps to the end, calls back once.
    Node& m = node("m");
    Tween jump;
    jump = tweens.move(m, {2.f, 0.f, 0.f}, 1.f)
               .onStart([&, state] {
                   jump.kill(true);
                   reads += state.front();
               })
               .onComplete([&] { ++completed; });
    run(60);
    EXPECT_EQ(n.position(), Vec3{});
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(m.position().x, 2.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(reads, 5);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, CallbackKillsOrCompletesOtherTweensInTheSameUpdate) {
    Node& a = node("a");
    Node& b = node("b");
    Node& c = node("c");
    Node& d = node("d");
    std::vector<std::string> log;
    Tween tb;
    Tween tc;
    tweens.move(a, {1.f, 0.f, 0.f}, 0.5f).onComplete([&] {
        log.push_back("a");
        tb.kill();      // next in line and due to end in this very update: never does
        tc.kill(true);  // not yet updated: completes now, and is not touched again
    });
    tb = tweens.move(b, {1.f, 0.f, 0.f}, 0.5f).onComplete([&] { log.push_back("b"); });
    tc = tweens.move(c, {1.f, 0.f, 0.f}, 1.f).onComplete([&] { log.push_back("c"); });
    Tween td = tweens.move(d, {1.f, 0.f, 0.f}, 0.5f).delay(0.25f);
    tweens.wait(0.5f).onComplete([&] {
        log.push_back("wait");
        EXPECT_EQ(tweens.killTweensOf(d), 1);  // already updated in this frame
    });
    run(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "wait"}));
    EXPECT_EQ(a.position().x, 1.f);
    EXPECT_LT(b.position().x, 1.f);
    EXPECT_EQ(c.position().x, 1.f);
    EXPECT_FALSE(tb.valid());
    EXPECT_FALSE(td.valid());
    const float dx = d.position().x;
    EXPECT_GT(dx, 0.f);
    run(60);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(d.position().x, dx);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, TweensMadeInACallbackFirstAdvanceInTheNextUpdate) {
    Node& n = node();
    std::vector<Tween> made;
    tweens.wait(0.1f).onComplete([&] {
        for (int i = 0; i < 4; ++i) made.push_back(tweens.move(n, {1.f, 0.f, 0.f}, 0.5f));
        made.push_back(tweens.wait(0.f).onComplete([&] { made.push_back(tweens.wait(1.f)); }));
    });
    run(6);  // 0.1 s: the wait ends in the last of these
    ASSERT_EQ(made.size(), 5u);
    for (const Tween& t : made) EXPECT_EQ(t.elapsed(), 0.f);
    EXPECT_EQ(n.position().x, 0.f);
    tweens.update(kFrame);
    EXPECT_FLOAT_EQ(made[0].elapsed(), kFrame);
    EXPECT_FALSE(made[4].valid());  // zero length: done in its first update
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[5].elapsed(), 0.f);
    EXPECT_GT(n.position().x, 0.f);
}

TEST_F(TweenTest, CallbackReparentsAndDeactivatesNodesBeingTweened) {
    Node& n = node("n");
    Node& holder = node("holder", {5.f, 5.f, 0.f});
    holder.setLocalScale(Vec3::all(2.f));
    tweens.wait(0.25f).onComplete([&] {
        n.setParent(&holder);
        holder.setActive(false);
    });
    Tween move = tweens.move(n, {1.f, 1.f, 0.f}, 0.5f).ease(Ease::Linear);
    Tween grow = tweens.scale(n, Vec3::all(3.f), 0.5f);
    run(15);
    EXPECT_EQ(n.parent(), &holder);
    EXPECT_FALSE(n.activeInHierarchy());
    EXPECT_NEAR(n.position().x, 0.5f, 1e-5f);  // still on its world path
    run(15);
    EXPECT_FALSE(move.valid());
    EXPECT_FALSE(grow.valid());
    EXPECT_NEAR(n.position().x, 1.f, 1e-5f);
    EXPECT_NEAR(n.position().y, 1.f, 1e-5f);
    EXPECT_EQ(n.localScale(), Vec3::all(3.f));
}

TEST_F(TweenTest, KillAllFromACallbackStopsEverythingAtOnce) {
    Node& n = node();
    int completed = 0;
    tweens.wait(0.5f).onComplete([&] { tweens.killAll(); });
    tweens.move(n, {1.f, 0.f, 0.f}, 0.5f).onComplete([&] { ++completed; });
    Sequence seq = tweens.sequence();
    seq.append(tweens.wait(0.5f).onComplete([&] { ++completed; }));
    run(30);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(n.position().x, 1.f);
    // The engine goes on working afterwards.
    Tween again = tweens.move(n, {2.f, 0.f, 0.f}, 0.1f);
    run(6);
    EXPECT_FALSE(again.valid());
    EXPECT_EQ(n.position().x, 2.f);
}

TEST_F(TweenTest, ChildCallbacksMayKillTheirSequence) {
    Node& n = node();
    Sequence seq = tweens.sequence();
    int completed = 0;
    Tween last = tweens.move(n, {5.f, 0.f, 0.f}, 0.5f);
    const std::vector<int> state(64, 1);
    int reads = 0;
    seq.append(tweens.move(n, {1.f, 0.f, 0.f}, 0.25f).onComplete([&, state] {
           seq.kill();
           reads += state.front();
       }))
        .join(tweens.wait(0.25f).onComplete([&] { ++completed; }))
        .append(last)
        .onComplete([&] { ++completed; });
    run(60);
    EXPECT_EQ(n.position().x, 1.f);
    EXPECT_FALSE(last.valid());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
}  // namespace pf::testing
