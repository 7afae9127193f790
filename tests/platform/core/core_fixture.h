/*
 * Gives core tests a scene whose components write their lifecycle calls into one shared log, so
 * that order can be checked across nodes. A test adds recorders, steps the scene with run() and
 * compares what take() returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace pf::testing {

inline constexpr float kFrame = 1.f / 60.f;

// A component that writes its lifecycle into a shared log and runs an optional hook per update.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void awake() override { log_.push_back(name_ + ".awake"); }
    void start() override { log_.push_back(name_ + ".start"); }
    void update() override {
        log_.push_back(name_ + ".update");
        // Runs after the entry is logged, so whatever the hook causes appears behind this update.
        // Calling an empty std::function would throw, hence the test.
        if (onUpdate) onUpdate();
    }
    void onEnable() override { log_.push_back(name_ + ".enable"); }
    void onDisable() override { log_.push_back(name_ + ".disable"); }
    std::function<void()> onUpdate;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class CoreTest : public ::testing::Test {
  protected:
    Recorder& recorder(const std::string& name, Node* parent = nullptr) {
        return scene.createNode(name, parent).add<Recorder>(log, name);
    }
    void run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) scene.step(dt);
    }
    // Hands over the entries and leaves the log empty, so each call sees only what happened since
    // the last one.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Declared before the scene, which is constructed from it.
    Context ctx;
    Scene scene{ctx};
    std::vector<std::string> log;
};

}  // namespace pf::testing
