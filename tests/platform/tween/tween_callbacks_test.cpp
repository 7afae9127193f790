/*
 * Checks when tween callbacks fire and what the different ways of ending a tween leave behind.
 * Tests start tweens on the fixture's engine, advance it in 1/60 s updates and then compare logs,
 * counters and node positions; the last test steps the scene instead. Callbacks capture locals by
 * reference, so those locals have to outlive the updates that may fire them. A handle stops being
 * valid once its tween completes or is killed, and several tests go on using such handles on
 * purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace pf::testing {
namespace {

TEST_F(TweenTest, OnStartRunsOnceBeforeTheFirstMoveAndOnCompleteOnceAfterTheLast) {
    Node& n = node();
    std::vector<std::string> log;
    // The start callback logs x as 0, which shows it fires before the tween has written a value;
    // the end callback logs 1, so the final value is written before it is called.
    Tween t =
        tweens.move(n, {1.f, 0.f, 0.f}, 0.1f)
            .delay(0.05f)
            .onStart([&] { log.push_back("start x=" + std::to_string(n.position().x)); })
            .onComplete([&] { log.push_back("complete x=" + std::to_string(n.position().x)); });
    // Two updates reach about 0.033 s, short of the 0.05 s delay, so neither callback may have
    // fired yet.
    for (int i = 0; i < 2; ++i) {
        tweens.update(kFrame);
        log.push_back("frame");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame"}));  // still waiting
    // These updates add no "frame" entries, so whatever is logged from here on comes from the
    // callbacks. Delay and move take 0.15 s together, nine updates in all, well within the 32
    // made.
    run(30);
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "frame", "start x=0.000000",
                                             "complete x=1.000000"}));
}

TEST_F(TweenTest, KilledTweenNeverCompletesAndStaysWhereItWas) {
    Node& n = node();
    int completed = 0;
    Tween t = tweens.move(n, {1.f, 0.f, 0.f}, 1.f).onComplete([&] { ++completed; });
    run(10);
    // Ten updates are a sixth of the one-second move, so the node is caught part way. The copy
    // lets the later check show that 120 more updates do not move it.
    const Vec3 at = n.position();
    EXPECT_GT(at.x, 0.f);
    t.kill();
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(tweens.activeCount(), 0);
    run(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(n.position(), at);
}

// Each case stops a half-second move with kill(true) and expects the value a natural end would
// give. Two yoyo cycles go to 1 and back, hence 0. An endless loop has no natural end, so it takes
// the target: 100 frames are about 1.67 s, inside the fourth cycle.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float expectedX;
        int framesFirst;
    } cases[] = {
        {"running", 1, LoopType::Restart, 1.f, 5},
        {"not started yet", 1, LoopType::Restart, 1.f, 0},
        {"even yoyo ends at its start", 2, LoopType::Yoyo, 0.f, 5},
        {"endless ends at the target", -1, LoopType::Restart, 1.f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& n = node();
        int started = 0;
        int completed = 0;
        Tween t = tweens.move(n, {1.f, 0.f, 0.f}, 0.5f)
                      .loops(c.loops, c.type)
                      .onStart([&] { ++started; })
                      .onComplete([&] { ++completed; });
        run(c.framesFirst);
        t.kill(true);
        EXPECT_FALSE(t.valid());
        // Holds for the case with no updates too: completing a tween that never ran still calls
        // its start callback before it ends.
        EXPECT_EQ(started, 1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(n.position().x, c.expectedX);
        // A second kill through the dead handle must neither call back again nor move the node,
        // and the 60 updates after it would reveal a tween that was still running.
        t.kill(true);
        run(60);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(n.position().x, c.expectedX);
    }
}

TEST_F(TweenTest, HandlesOfDeadTweensAreHarmlessEvenWhenTheirSlotIsReused) {
    Node& n = node();
    Tween none;
    // Shorter than one 1/60 s frame, so a single update ends it and frees its slot before `fresh`
    // is made.
    Tween old = tweens.wait(0.01f);
    run(1);
    ASSERT_FALSE(old.valid());
    int completed = 0;
    Tween fresh = tweens.move(n, {1.f, 0.f, 0.f}, 0.5f).onComplete([&] { ++completed; });
    for (Tween* h : {&none, &old}) {
        EXPECT_FALSE(h->valid());
        EXPECT_FALSE(h->isPlaying());
        EXPECT_EQ(h->duration(), 0.f);
        // If one of these calls reached `fresh` through a stale handle, its delay, loop count or
        // callbacks would change, and the checks below would notice.
        h->delay(5.f).ease(Ease::Linear).loops(-1).onStart([] { FAIL(); }).onComplete([] {
            FAIL();
        });
        h->pause();
        h->play();
        h->kill();
        h->kill(true);
    }
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.valid());
    // 0.5 s at 60 updates a second is 30. A leaked delay, pause or endless loop would give another
    // number.
    EXPECT_EQ(framesUntilDone(fresh), 30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatNodesTweens) {
    Node& a = node("a");
    Node& b = node("b");
    float v = 0.f;
    tweens.move(a, {1.f, 0.f, 0.f}, 1.f);
    tweens.scale(a, Vec3::all(2.f), 1.f);
    Tween inSequence = tweens.moveY(a, 3.f, 1.f);
    Sequence seq = tweens.sequence();
    seq.append(inSequence).append(tweens.move(b, {0.f, 5.f, 0.f}, 1.f));
    Tween other = tweens.move(b, {1.f, 0.f, 0.f}, 1.f);
    Tween value = tweens.value([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    // Three are counted: the move, the scale and the moveY inside the sequence. The sequence
    // itself survives, as it still holds the move of b, and `value` is bound to no node.
    EXPECT_EQ(tweens.killTweensOf(a), 3);
    EXPECT_FALSE(inSequence.valid());
    EXPECT_TRUE(seq.valid());
    EXPECT_TRUE(other.valid());
    EXPECT_TRUE(value.valid());
    run(10);
    // The kill came before the first update, so a still has its initial position and scale
    // exactly.
    EXPECT_EQ(a.position(), Vec3{});
    EXPECT_EQ(a.localScale(), Vec3::one());
    EXPECT_GT(b.position().x, 0.f);
    tweens.killAll();
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_FALSE(seq.valid());
}

TEST_F(TweenTest, CompleteAllEndsChainsInOrderAndLeavesPausedOnes) {
    Node& a = node("a");
    Node& b = node("b");
    std::vector<std::string> order;
    // A delayed move whose end starts another, as a card's flight starts its flip.
    tweens.move(a, {5, 0, 0}, 1.f).delay(2.f).onComplete([&] {
        order.push_back("a");
        tweens.move(a, {5, 5, 0}, 1.f).onComplete([&] { order.push_back("a2"); });
    });
    tweens.move(b, {0, 3, 0}, 1.f).onComplete([&] { order.push_back("b"); });
    Tween paused = tweens.move(b, {9, 9, 9}, 1.f).delay(5.f);
    paused.pause();
    tweens.completeAll();
    // "a2" comes last because its tween is created by a's callback while the others are being
    // completed, and is then completed in a later round.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a2"}));
    EXPECT_EQ(a.position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(b.position(), (Vec3{0, 3, 0}));
    EXPECT_TRUE(paused.valid());
    // A paused tween stays valid but does not count as running.
    EXPECT_FALSE(tweens.anyRunning());

    // A tween that always starts another is cut off after the rounds, not followed for ever.
    int made = 0;
    // A std::function rather than auto, since the lambda has to name itself in order to start the
    // next wait.
    std::function<void()> again = [&] {
        ++made;
        tweens.wait(1.f).onComplete(again);
    };
    tweens.wait(1.f).onComplete(again);
    tweens.completeAll();
    // Each round completes one wait, whose callback makes the next, so the count equals the number
    // of rounds and the last wait made is still running.
    EXPECT_EQ(made, TweenEngine::kCompleteRounds);
    EXPECT_TRUE(tweens.anyRunning());
}

TEST_F(TweenTest, TheSceneRunsItsMotionsAtTheirSpeedAndTheInterfaceAtGameTime) {
    Node& card = node("card");
    Node& panel = node("panel");
    struct Case {
        float speed;
        int frames;  // until the card's one-second flight lands
    };
    for (Case c : {Case{1.f, 60}, Case{2.f, 30}, Case{INFINITY, 1}}) {
        SCOPED_TRACE(c.speed);
        card.setPosition({});
        panel.setPosition({});
        scene.setMotionSpeed(c.speed);
        Tween flight = scene.motions().move(card, {1, 0, 0}, 1.f);
        Tween window = scene.tweens().move(panel, {1, 0, 0}, 1.f);
        int frames = 0;
        // The cap of 100 keeps a flight that never lands from hanging the test. An infinite speed
        // has to land in the first step.
        while (flight.valid() && frames < 100) {
            scene.step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(card.position(), (Vec3{1, 0, 0}));
        // The panel ignores the motion speed. Its move lasts one second, so the elapsed time is
        // also the fraction: after 30 frames OutQuad at 0.5 gives 0.75.
        EXPECT_NEAR(panel.position().x, tweens.evaluate(Ease::OutQuad, frames * kFrame), 1e-4f);
        // At the higher speeds this move is unfinished when the card lands, and would go on
        // pushing the panel during the next case.
        window.kill();
    }
}

}  // namespace
}  // namespace pf::testing
