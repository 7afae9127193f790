/*
 * Checks how Input hands out pointer, key and wheel events that arrive between two frames. An
 * event joins the current frame as long as it fits there; one that would hide an earlier change
 * waits, as do the events behind it, and a later beginFrame() takes up as many as fit again. The
 * tests therefore open a frame, feed events, read that same frame, and call beginFrame() for each
 * one that follows. pending() counts what still waits.
 */
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pf {
namespace {

// What one frame should report: pressed in it, held in it, released in it, and where the pointer
// is. A tap reads as down and held together in one frame, then as up alone in the next.
struct Seen {
    bool down, held, up;
    Vec2 at;
};

// Feeds `events` between two frames, then reads as many frames as `expected` holds.
void expectFrames(const std::function<void(Input&)>& events, const std::vector<Seen>& expected) {
    Input in;
    in.beginFrame();
    events(in);
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE(::testing::Message() << "frame " << f);
        // Frame 0 is already open when the events arrive. Another beginFrame() before reading it
        // would move on and lose its down and up flags.
        if (f > 0) in.beginFrame();
        EXPECT_EQ(in.getMouseButtonDown(), expected[f].down);
        EXPECT_EQ(in.getMouseButton(), expected[f].held);
        EXPECT_EQ(in.getMouseButtonUp(), expected[f].up);
        EXPECT_EQ(in.mousePosition(), expected[f].at);
    }
    EXPECT_EQ(in.pending(), 0u);
}

TEST(InputTest, EveryPointerChangeIsSeenInItsOrderAndAtItsPlace) {
    const Vec2 a{10, 10}, b{50, 60}, c{90, 20};
    {
        SCOPED_TRACE("a release, then a click elsewhere, all between two frames");
        expectFrames(
            [&](Input& in) {
                in.pointerDown(a);
                // This puts the press in an earlier frame, so the release at a can be read at
                // once. The move to b shares the next frame with the press there, and the last
                // release needs a third.
                in.beginFrame();
                in.pointerUp(a);
                in.pointerMove(b);
                in.pointerDown(b);
                in.pointerUp(b);
            },
            {{false, false, true, a}, {true, true, false, b}, {false, false, true, b}});
    }
    {
        SCOPED_TRACE("a press is read where it happened, the moves after it a frame later");
        expectFrames(
            [&](Input& in) {
                in.pointerMove(a);
                in.pointerDown(b);
                in.pointerMove(c);
            },
            {{true, true, false, b}, {false, true, false, c}});
    }
    {
        SCOPED_TRACE("a finger's tap");
        expectFrames(
            [&](Input& in) {
                in.touchDown(a);
                in.touchUp(a);
            },
            {{true, true, false, a}, {false, false, true, a}});
    }
}

TEST(InputTest, AKeyTappedBetweenTwoFramesReadsAsHeldForOne) {
    Input in;
    in.beginFrame();
    in.keyDown(Key::Escape);
    in.keyUp(Key::Escape);
    in.keyDown(Key::O);
    EXPECT_TRUE(in.getKey(Key::Escape));
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    // Events keep their order: the O comes with the Escape's release.
    EXPECT_FALSE(in.getKey(Key::O));
    in.beginFrame();
    EXPECT_FALSE(in.getKey(Key::Escape));
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKeyDown(Key::O));
    in.beginFrame();
    EXPECT_TRUE(in.getKey(Key::O));
    EXPECT_FALSE(in.getKeyDown(Key::O));
}

TEST(InputTest, AShortcutTypedBetweenTwoFramesIsSeenWhole) {
    // Ctrl down, Z down, Z up, Ctrl up: the first frame sees Z pressed with Ctrl held, the
    // next both let go.
    Input in;
    in.beginFrame();
    in.keyDown(Key::Ctrl);
    in.keyDown(Key::Z);
    in.keyUp(Key::Z);
    in.keyUp(Key::Ctrl);
    EXPECT_TRUE(in.getKeyDown(Key::Z));
    EXPECT_TRUE(in.getKey(Key::Ctrl));
    in.beginFrame();
    EXPECT_FALSE(in.getKey(Key::Z));
    EXPECT_FALSE(in.getKey(Key::Ctrl));
    EXPECT_EQ(in.pending(), 0u);
}

TEST(InputTest, WheelStepsComeInTurnWithThePointer) {
    Input in;
    in.beginFrame();
    in.wheel({0, 1});
    in.wheel({0, 2});
    // Steps that land in the same frame add up: 1 + 2 = 3.
    EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 3));
    in.beginFrame();
    EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 0));
    // Behind a press and a move that wait, the wheel waits too: it turns where the pointer is.
    in.pointerDown({1, 1});
    in.pointerMove({5, 5});
    in.wheel({0, -1});
    EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 0));
    in.beginFrame();
    EXPECT_EQ(in.mousePosition(), Vec2(5, 5));
    EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, -1));
}

TEST(InputTest, ReleasingEverythingDropsWhatWaits) {
    Input in;
    in.beginFrame();
    in.pointerDown({1, 1});
    in.pointerUp({1, 1});
    in.pointerDown({2, 2});
    // The first press was applied at once; its release and the second press wait.
    EXPECT_EQ(in.pending(), 2u);
    in.releaseAll();
    EXPECT_EQ(in.pending(), 0u);
    // The button was held, so releaseAll() itself counts as a release in this frame.
    EXPECT_TRUE(in.getMouseButtonUp());
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButton());
    EXPECT_FALSE(in.getMouseButtonDown());
}

}  // namespace
}  // namespace pf
