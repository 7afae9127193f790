#include <gtest/gtest.h>

#include <vector>

#include "tween_fixture.h"

namespace pf::testing {
namespace {

class LoopTest : public TweenTest {
  protected:
    Tween linear(int loops, LoopType type) {
        return tweens.value([this] { return v; }, [this](float x) { v = x; }, 1.f, 1.f)
            .ease(Ease::Linear)
            .loops(loops, type)
            .onComplete([this] { ++completed; });
    }
    // Value after each step of `dt`, for `steps` steps.
    std::vector<float> trace(int steps, float dt) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            tweens.update(dt);
            out.push_back(v);
        }
        return out;
    }
    float v = 0.f;
    int completed = 0;
};

TEST_F(LoopTest, YoyoPlaysEveryOtherCycleBackwards) {
    Tween t = linear(3, LoopType::Yoyo);
    EXPECT_EQ(trace(12, 0.25f), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f,  //
                                                    0.75f, 0.5f, 0.25f, 0.f,  //
                                                    0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(completed, 1);
}

// A stepped loop holds its value between steps, reaches each cycle's end exactly, and keeps
// its timing: only the pictures in between are fewer.
TEST_F(LoopTest, ASteppedLoopMovesOnlyAtItsSteps) {
    Tween t = linear(2, LoopType::Yoyo).stepped(0.5f);
    EXPECT_EQ(trace(8, 0.25f), (std::vector<float>{0.f, 0.5f, 0.5f, 1.f,  //
                                                   1.f, 0.5f, 0.5f, 0.f}));
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(completed, 1);
}

TEST_F(LoopTest, RestartJumpsBackToTheStartValueEachCycle) {
    Tween t = linear(2, LoopType::Restart);
    EXPECT_EQ(trace(8, 0.25f),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(completed, 1);
}

TEST_F(LoopTest, OvershootCarriesIntoTheNextCycle) {
    const struct {
        LoopType type;
        std::vector<float> expected;
    } cases[] = {
        {LoopType::Restart, {0.4f, 0.8f, 0.2f, 0.6f, 1.f}},
        {LoopType::Yoyo, {0.4f, 0.8f, 0.8f, 0.4f, 0.f}},
    };
    for (const auto& c : cases) {
        v = 0.f;
        completed = 0;
        Tween t = linear(2, c.type);
        const std::vector<float> got = trace(5, 0.4f);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << i;
        EXPECT_FALSE(t.valid());
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(LoopTest, EndlessYoyoKeepsRunningAndOnlyKillEndsIt) {
    Node& n = node();
    int completedMove = 0;
    Tween move = tweens.localMoveY(n, 1.f, 0.5f)
                     .ease(Ease::InOutSine)
                     .loops(-1, LoopType::Yoyo)
                     .onComplete([&] { ++completedMove; });
    Tween value = linear(-1, LoopType::Yoyo);
    run(600);  // ten seconds: 20 cycles of the move, 10 of the value, all back at the start
    EXPECT_TRUE(move.valid());
    EXPECT_TRUE(value.valid());
    EXPECT_NEAR(n.localPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(v, 0.f, 1e-3f);
    run(15);  // a quarter second more
    EXPECT_NEAR(n.localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    run(45);
    EXPECT_NEAR(n.localPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(v, 1.f, 1e-3f);
    EXPECT_EQ(completedMove + completed, 0);
    move.kill();
    value.kill();
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(LoopTest, RestartLoopsReturnToTheFirstStartValue) {
    // The start value is read once: a loop goes back to where the first cycle began, not to
    // wherever the target happens to be.
    Node& n = node("n", {2.f, 0.f, 0.f});
    Tween t = tweens.move(n, {4.f, 0.f, 0.f}, 1.f).ease(Ease::Linear).loops(2);
    tweens.update(0.5f);
    n.setPosition({100.f, 0.f, 0.f});
    tweens.update(0.75f);
    EXPECT_FLOAT_EQ(n.position().x, 2.5f);
    tweens.update(0.75f);
    EXPECT_EQ(n.position().x, 4.f);
    EXPECT_FALSE(t.valid());
}

}  // namespace
}  // namespace pf::testing
