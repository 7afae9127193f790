#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/animator.h"
#include "platform/core/context.h"
#include "platform/core/node.h"

namespace pf {

class TweenEngine;
class SpriteRenderer;
class BoxCollider;
class Camera;
class DrawSource;

// Something that runs once per frame outside the components' updates: the user-interface
// event system runs before them, so that clicks land first.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void preUpdate() {}
};

// Owns every node and component of one scene and runs the frame:
//   1. awake() of components made since the last frame (at start-up: of all),
//   2. start() of components not yet started,
//   3. frame systems (user-interface events),
//   4. update() of every active, enabled component, in creation order,
//   5. tweens (the moving pieces', then the user interface's), 6. routines.
// Drawing is the renderer's, after step().
class Scene {
  public:
    explicit Scene(Context& ctx, std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Context& ctx() const { return *ctx_; }
    Time& time() const { return ctx_->time; }
    Input& input() const { return ctx_->input; }
    Random& random() const { return ctx_->random; }
    // The scene's two tween engines (platform/tween's, made where they are first asked for;
    // the scene only runs them as animators): the user interface's, and the moving pieces'
    // (the cards), kept apart so that those can be run to their end on their own.
    template <class Engine = TweenEngine>
    Engine& tweens() const {
        return engine<Engine>(kTweens);
    }
    template <class Engine = TweenEngine>
    Engine& motions() const {
        return engine<Engine>(kMotions);
    }

    Node& createNode(std::string name, Node* parent = nullptr);
    // Builds nodes with `factory` (a "template") and, once the scene has started, awakes the
    // components it made before returning.
    Node& instantiate(const std::function<Node&(Scene&)>& factory);
    size_t nodeCount() const { return nodes_.size(); }
    // First node with this name, searching the whole scene in creation order.
    Node* find(const std::string& name) const;
    // Hands `root` (a node without a parent) and everything under it to `to`: the components
    // go on there where they were (awoken, started, running routines). Tweens stay with this
    // scene, and so do the lists of what is drawn and picked: a moved node keeps its
    // behaviour, not its looks.
    void moveTree(Node& root, Scene& to);

    // Awake and start everything made so far. Idempotent.
    void start();
    bool started() const { return started_; }
    // One frame of logic, `unscaledDt` seconds after the previous one. A scene that does not
    // own the clock (one kept beside the active scene) runs on the frame the active scene began.
    void step(float unscaledDt);
    void setOwnsClock(bool owns) { ownsClock_ = owns; }
    // How fast the moving pieces' engine runs against game time: 1 as made, 2 twice as fast,
    // infinity at once (every motion, and any it starts, ends in the frame it runs). The user
    // interface's engine keeps game time.
    void setMotionSpeed(float speed) { motionSpeed_ = speed > 0.f ? speed : 1.f; }
    float motionSpeed() const { return motionSpeed_; }

    void sendApplicationPause(bool paused);
    void sendApplicationQuit();

    // Frames are needed only while something moves. A component whose next change is due at a
    // known moment says so while it updates (game seconds from now; 0 for the next frame);
    // tweens and routines are known to the scene. Requests last for one step.
    void requestFrameIn(double gameSeconds);
    // Seconds of real time from the last step until the scene next needs a frame without input
    // (infinity when nothing is due). `stepped`, when given, tells whether what is due is the
    // next step of a tween that moves in steps (and nothing moves every frame).
    double nextFrameDue(bool* stepped = nullptr) const;

    void addFrameSystem(FrameSystem* s) { systems_.push_back(s); }
    void removeFrameSystem(FrameSystem* s);

    // Registries kept by the components themselves.
    Camera* mainCamera() const { return camera_; }
    void setMainCamera(Camera* c) { camera_ = c; }
    std::vector<SpriteRenderer*>& spriteRenderers() { return spriteRenderers_; }
    std::vector<BoxCollider*>& colliders() { return colliders_; }
    std::vector<DrawSource*>& drawSources() { return drawSources_; }

    const std::vector<Component*>& components() const { return components_; }

  private:
    friend class Node;
    friend class Component;
    void registerComponent(Component* c, bool updates);
    void addRoutineOwner(Component* c);
    void unregisterComponent(Component* c);
    void awakePending();
    void startPending();
    void armRoutine(Routine& r);
    bool routineReady(const Routine& r) const;

    Context* ctx_;
    std::string name_;
    // The moving pieces' engine first: each frame advances them in this order.
    enum AnimatorSlot { kMotions, kTweens, kAnimators };
    mutable std::unique_ptr<Animator> animators_[kAnimators];
    template <class Engine>
    Engine& engine(AnimatorSlot slot) const {
        std::unique_ptr<Animator>& a = animators_[slot];
        if (!a) a = std::make_unique<Engine>();
        return static_cast<Engine&>(*a);
    }
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Component*> components_;
    std::vector<Component*> updatables_;     // those with an update of their own, in creation order
    std::vector<Component*> routineOwners_;  // those with routines running
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<FrameSystem*> systems_;
    bool started_ = false;
    bool ownsClock_ = true;
    float motionSpeed_ = 1.f;
    double requested_ = -1.0;  // game seconds from the last step, -1 for none
    bool live_ = false;        // the first awake pass is done
    bool destroying_ = false;
    Camera* camera_ = nullptr;
    std::vector<SpriteRenderer*> spriteRenderers_;
    std::vector<BoxCollider*> colliders_;
    std::vector<DrawSource*> drawSources_;
};

}  // namespace pf
