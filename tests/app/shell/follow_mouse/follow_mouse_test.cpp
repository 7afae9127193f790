#include "shell/follow_mouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/node.h"
#include "tests/doubles/recording_cursor_service.h"
#include "platform/ui/canvas.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

// A pointer image on the game scene's canvas, on a screen whose pixels are not canvas units.
class FollowMouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameHarness::Options o;
        o.width = 540;
        o.height = 960;
        h = std::make_unique<GameHarness>(o);
        h->ctx().cursor = &cursor;
        pointer = &h->scene().createNode("Pointer", &h->game().canvas->node());
        pointer->makeRect();
    }

    pf::RecordingCursorService cursor;  // outlives the harness
    std::unique_ptr<GameHarness> h;
    pf::Node* pointer = nullptr;
};

TEST_F(FollowMouseTest, HidesTheCursorWhileEnabledAndPutsItsNodeUnderTheMouse) {
    auto& follow = pointer->add<FollowMouse>();
    h->step();
    EXPECT_FALSE(cursor.visible());

    h->pointerMoveScreen({123.f, 456.f});
    EXPECT_EQ(pointer->position(), (pf::Vec3{123.f, 456.f, 0.f}));
    h->pointerMoveScreen({500.f, 20.f});
    EXPECT_EQ(pointer->position(), (pf::Vec3{500.f, 20.f, 0.f}));

    follow.setEnabled(false);
    EXPECT_TRUE(cursor.visible());
    h->pointerMoveScreen({10.f, 10.f});
    EXPECT_EQ(pointer->position(), (pf::Vec3{500.f, 20.f, 0.f}));  // left where it was

    follow.setEnabled(true);
    EXPECT_FALSE(cursor.visible());
    pointer->setActive(false);
    EXPECT_TRUE(cursor.visible());
    pointer->setActive(true);
    EXPECT_FALSE(cursor.visible());
    h->step();
    EXPECT_EQ(pointer->position(), (pf::Vec3{10.f, 10.f, 0.f}));

    // The scene going away takes the pointer image with it and gives the cursor back.
    h.reset();
    EXPECT_TRUE(cursor.visible());
    EXPECT_EQ(cursor.calls(), (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(FollowMouseTest, OnAnInactiveNodeTheCursorStaysUntilTheNodeIsShown) {
    pointer->setActive(false);
    pointer->add<FollowMouse>();
    h->steps(2);
    EXPECT_TRUE(cursor.calls().empty());
    pointer->setActive(true);
    EXPECT_FALSE(cursor.visible());
    h.reset();
    EXPECT_TRUE(cursor.visible());
}

}  // namespace
}  // namespace tf
