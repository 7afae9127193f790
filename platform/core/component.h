#pragma once

#include <vector>

#include "platform/core/routine.h"

namespace pf {

class Node;
class Scene;
class TweenEngine;
class Time;
struct Context;

// Behaviour attached to a node. Lifecycle, in a fixed order: awake() for every component of the
// scene, then start() for every one, then each frame update() in creation order (only while the
// node is active in the hierarchy and the component enabled), then tweens, then routines, then
// the draw. Components made while the scene runs are awoken at the end of the instantiation and
// started before the next frame's updates.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Scene& scene() const;
    // Shortcuts into the scene.
    Context& ctx() const;
    // The scene's tween engines (see Scene::tweens). `S` only defers the use of the scene,
    // which is complete where the engines are used.
    template <class Engine = TweenEngine, class S = Scene>
    Engine& tweens() const {
        return static_cast<S&>(scene()).template tweens<Engine>();
    }
    template <class Engine = TweenEngine, class S = Scene>
    Engine& motions() const {  // the scene's moving pieces
        return static_cast<S&>(scene()).template motions<Engine>();
    }
    Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Starts a routine owned by this component. It has already run up to its first wait; it is
    // dropped for good when the node becomes inactive in the hierarchy.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    size_t routineCount() const;

  protected:
    // Called once, right after the component is attached to its node.
    virtual void onAttach() {}

  private:
    friend class Node;
    friend class Scene;
    void tickRoutines();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool ticking_ = false;
    bool stopRequested_ = false;
    size_t stopCount_ = 0;
    std::vector<Routine> routines_;
};

}  // namespace pf
