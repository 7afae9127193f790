#pragma once

#include <gtest/gtest.h>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"

namespace pf::testing {

inline constexpr float kFrame = 1.f / 60.f;

// A scene to own nodes, and its tween engine driven directly with chosen steps.
class TweenTest : public ::testing::Test {
  protected:
    Node& node(const char* name = "n", Vec3 at = {}) {
        Node& n = scene.createNode(name);
        n.setLocalPosition(at);
        return n;
    }
    void run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) tweens.update(dt);
    }
    // Steps until `t` is gone; returns the number of updates it took, or -1 after `limit`.
    int framesUntilDone(const Tween& t, float dt = kFrame, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            tweens.update(dt);
            if (!t.valid()) return i;
        }
        return -1;
    }

    Context ctx;
    Scene scene{ctx};
    TweenEngine& tweens = scene.tweens();
};

}  // namespace pf::testing
