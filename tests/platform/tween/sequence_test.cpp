/*
 * Plays sequences of tweens by hand-sized time steps and checks positions and the order of
 * callbacks. The children are mostly linear moves that write their start and end to a shared log,
 * so an expected position is simple proportion and the log shows which child ran when. Many steps
 * are multiples of 0.25, which floats hold exactly, so steps land right on the boundaries between
 * children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace pf::testing {
namespace {

class SequenceTest : public TweenTest {
  protected:
    // A linear move of `n` along x that logs its start and end.
    Tween step(Node& n, float x, float duration, const std::string& name) {
        // The target's y and z are 0, so a node placed off the x axis is moved onto it as well.
        return tweens.move(n, {x, 0.f, 0.f}, duration)
            .ease(Ease::Linear)
            .onStart([this, name] { log.push_back(name + "+"); })
            .onComplete([this, name] { log.push_back(name + "-"); });
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedChildrenRunOneAfterAnotherFromWhereThePreviousEnded) {
    Node& n = node();
    Sequence s = tweens.sequence();
    s.append(step(n, 1.f, 0.5f, "a"))
        .append(step(n, 3.f, 0.5f, "b"))
        .appendInterval(0.25f)
        .append(step(n, 0.f, 0.25f, "c"))
        .onStart([this] { log.push_back("seq+"); })
        .onComplete([this] { log.push_back("seq-"); });
    // 0.5 + 0.5 + 0.25 + 0.25; the interval counts like a child.
    EXPECT_FLOAT_EQ(s.tween().duration(), 1.5f);
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    // This step crosses a boundary: 0.25 s finish a, and the other 0.25 s take b halfway from 1 to
    // 3, which is 2.
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().x, 2.f);  // b started from 1, where a ended
    tweens.update(0.25f);
    EXPECT_EQ(n.position().x, 3.f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq+", "a+", "a-", "b+", "b-"}));
    // Time 1.25 is exactly where c begins, so its start is logged although it has not moved yet.
    tweens.update(0.25f);  // the interval, up to the moment c starts
    EXPECT_EQ(n.position().x, 3.f);
    EXPECT_EQ(log.back(), "c+");
    tweens.update(0.25f);
    EXPECT_EQ(n.position().x, 0.f);
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(log, (std::vector<std::string>{"seq+", "a+", "a-", "b+", "b-", "c+", "c-", "seq-"}));
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTest, JoinRunsBesideTheLastAppendedAndInsertAtItsTime) {
    Node& a = node("a");
    Node& b = node("b");
    Node& c = node("c");
    // The timeline is wait 0 to 0.5, a 0.5 to 1.5, b 0.5 to 1.0 and c 0.25 to 0.75. The duration
    // is the end of the latest child, 1.5.
    Sequence s = tweens.sequence();
    s.append(tweens.wait(0.5f))
        .append(step(a, 1.f, 1.f, "a"))
        .join(step(b, 2.f, 0.5f, "b"))
        .insert(0.25f, step(c, 4.f, 0.5f, "c"));
    EXPECT_FLOAT_EQ(s.tween().duration(), 1.5f);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(c.position().x, 2.f);
    EXPECT_EQ(a.position().x, 0.f);
    EXPECT_EQ(b.position().x, 0.f);
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(a.position().x, 0.25f);
    EXPECT_FLOAT_EQ(b.position().x, 1.f);
    EXPECT_EQ(c.position().x, 4.f);
    // The order follows the start times, not the order of the calls: c was added last but starts
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"c+", "a+", "b+", "c-"}));
    tweens.update(0.75f);
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(a.position().x, 1.f);
    EXPECT_EQ(b.position().x, 2.f);
}

TEST_F(SequenceTest, ChildrenMoveOnlyWithTheirSequence) {
    Node& n = node();
    Tween child = step(n, 1.f, 0.5f, "a");
    Sequence s = tweens.sequence();
    s.append(child).delay(0.5f);
    tweens.update(0.25f);
    s.pause();
    run(60);
    EXPECT_EQ(n.position().x, 0.f);
    EXPECT_TRUE(log.empty());
    s.play();
    // The pause kept the 0.25 s of delay already served. This step spends 0.25 s on the rest of
    // the delay and 0.25 s on the child, which gets halfway.
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    // A plain kill leaves the node where it is, takes the child along and logs no end.
    s.kill();
    EXPECT_FALSE(child.valid());
    run(60);
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTest, EndlessRestartReplaysChildrenFromTheirFirstStartValues) {
    Node& n = node("n", {0.f, 1.f, 0.f});
    Sequence s = tweens.sequence();
    s.append(step(n, 1.f, 0.5f, "a")).append(step(n, 2.f, 0.5f, "b")).loops(-1);
    // One cycle lasts 1 s, so this stops exactly on the boundary after cycle 150.
    run(600, 0.25f);  // 150 s
    EXPECT_TRUE(s.valid());
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(n.position().x, 1.5f);
    tweens.update(0.5f);  // back to the start and on: 0 -> 1 again, not 2 -> 1
    EXPECT_FLOAT_EQ(n.position().x, 0.5f);
    // Starts once, ends every cycle.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a+"), 1);
    // 150 cycles from the long run, plus the one that ended within the last step.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b-"), 151);
    // Completing an endless sequence puts it at the end of its cycle, where b leaves x at 2.
    s.kill(true);
    EXPECT_EQ(n.position().x, 2.f);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackAndEndsAtItsStart) {
    Node& n = node();
    int completed = 0;
    Sequence s = tweens.sequence();
    s.append(step(n, 1.f, 0.5f, "a"))
        .append(step(n, 2.f, 0.5f, "b"))
        .loops(2, LoopType::Yoyo)
        .onComplete([&] { ++completed; });
    // Eight steps of 0.25 s cover both passes of 1 s each, forward and then back. Completion is
    // reported once for the whole, not per pass.
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        tweens.update(0.25f);
        xs.push_back(n.position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 1.f, 1.5f, 2.f, 1.5f, 1.f, 0.5f, 0.f}));
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, AStepLongerThanAWholeCycleStillPlaysEveryChildInOrder) {
    Node& n = node();
    Sequence s = tweens.sequence();
    s.append(step(n, 1.f, 0.1f, "a")).append(step(n, 2.f, 0.1f, "b")).loops(3);
    tweens.update(0.5f);  // two and a half cycles at once
    EXPECT_FLOAT_EQ(n.position().x, 1.f);
    // A cycle is 0.2 s, so 0.5 s covers a and b twice and then a once more. Starts appear only in
    // the first cycle, while ends appear in each.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "a-", "b-", "a-"}));
    tweens.update(0.1f);
    EXPECT_EQ(n.position().x, 2.f);
    EXPECT_FALSE(s.valid());
}

TEST_F(SequenceTest, SequencesNest) {
    Node& n = node();
    Sequence inner = tweens.sequence();
    inner.append(step(n, 1.f, 0.5f, "a")).append(step(n, 2.f, 0.5f, "b"));
    Sequence outer = tweens.sequence();
    outer.append(inner).append(step(n, 0.f, 0.5f, "c"));
    outer.append(outer);  // refused: no cycles
    // The duration is 1.0 for inner plus 0.5 for c; the refused append added nothing.
    EXPECT_FLOAT_EQ(outer.tween().duration(), 1.5f);
    // 0.75 s into outer is also 0.75 s into inner, so b is halfway from 1 to 2.
    tweens.update(0.75f);
    EXPECT_FLOAT_EQ(n.position().x, 1.5f);
    tweens.update(0.75f);
    EXPECT_EQ(n.position().x, 0.f);
    EXPECT_FALSE(outer.valid());
    EXPECT_FALSE(inner.valid());
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
}

}  // namespace
}  // namespace pf::testing
