#pragma once

// Opening the settings window from the dock and reaching controls inside scrolling panels.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "platform/ui/scroll_view.h"
#include "shell/settings_manager.h"
#include "tests/support/game_harness.h"

namespace tf::settings {

// Presses the dock's settings button and lets the opening finish.
inline void open(GameHarness& h) {
    // The cover of the scene's start takes the pointer until it has faded.
    if (h.ctx().time.time() < 0.5) h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("SettingsBtn"));
    h.advance(0.3f);
    ASSERT_TRUE(h.game().settings->node().activeSelf());
}

// A node of a scroll view's content.
inline pf::Node& inside(const pf::ScrollView& sv, const std::string& name) {
    pf::Node* n = sv.content()->find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n;
}

inline pf::Node& control(GameHarness& h, const std::string& name) {
    return inside(*h.game().settings->Sr, name);
}

// Whether a node lies wholly inside a scroll view's visible area.
inline bool inView(const pf::ScrollView& sv, const pf::Node& n) {
    const pf::Rect v = sv.node().worldRect();
    const pf::Rect r = n.worldRect();
    constexpr float e = 0.5f;
    return r.x >= v.x - e && r.y >= v.y - e && r.x + r.w <= v.x + v.w + e &&
           r.y + r.h <= v.y + v.h + e;
}

// Scrolls until the node's middle is at the view's middle (as far as the content allows),
// then lets the scroll view settle for a frame.
inline void reveal(GameHarness& h, pf::ScrollView& sv, const pf::Node& n) {
    pf::Node& content = *sv.content();
    const pf::Rect v = sv.node().worldRect();
    const pf::Rect r = n.worldRect();
    const float dy = (v.y + v.h * 0.5f) - (r.y + r.h * 0.5f);
    content.setPosition(content.position() + pf::Vec3{0.f, dy, 0.f});
    h.step();
}

// Presses a button inside a scroll view with the pointer, scrolling it into view first.
inline bool press(GameHarness& h, pf::ScrollView& sv, const std::string& name) {
    reveal(h, sv, inside(sv, name));
    return h.pressButton(name);
}

inline bool press(GameHarness& h, const std::string& name) {
    return press(h, *h.game().settings->Sr, name);
}

}  // namespace tf::settings
