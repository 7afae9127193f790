#pragma once

#include <functional>
#include <memory>

#include "platform/core/animator.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace pf {

class Node;

// A float that another module owns (an alpha, a material property), read and written through
// two plain functions so that driving it allocates nothing. `name` is passed back to them.
struct FloatChannel {
    void* target = nullptr;
    const char* name = nullptr;
    float (*get)(void* target, const char* name) = nullptr;
    void (*set)(void* target, const char* name, float value) = nullptr;
};

// The tweens of one scene. Node-bound tweens move or scale a node; value tweens drive any
// float through a getter and a setter. Callbacks may start, kill and complete tweens (their
// own included), re-parent and deactivate nodes in the middle of an update: tweens made during
// an update first advance in the next one, and killed ones are never touched again.
class TweenEngine : public Animator {
  public:
    TweenEngine();
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Node tweens. Positions are world (move) or local (localMove, localMoveY) to the node.
    Tween move(Node& node, Vec3 worldTarget, float duration);
    Tween localMove(Node& node, Vec3 localTarget, float duration);
    Tween localMoveY(Node& node, float localY, float duration);
    Tween moveY(Node& node, float worldY, float duration);
    Tween scale(Node& node, Vec3 target, float duration);
    // Shakes the node's world position around where it stands when the shake starts and puts
    // it back there at the end. vibrato: shakes per second; randomness: degrees 0..180.
    Tween shake(Node& node, float duration, float strength, int vibrato = 10,
                float randomness = 90.f, bool snapping = false, bool fadeOut = true);

    // A float of another module's (render and ui give the alphas and material properties).
    Tween channel(const FloatChannel& c, float target, float duration);

    // Any float.
    Tween value(std::function<float()> get, std::function<void(float)> set, float target,
                float duration);
    // A tween that only takes time (handy for timed callbacks).
    Tween wait(float duration);

    Sequence sequence();

    // Advances every running tween by `dt` seconds of game time. A call from inside one of the
    // callbacks it runs does nothing.
    void update(float dt) override;
    // Kills every tween that targets `node` (without completing).
    int killTweensOf(const Node& node);
    // Whether a tween alive targets `node` (waiting for its delay or running).
    bool isTweening(const Node& node) const;
    void killAll() override;
    // Completes every running tween (not the paused ones), and those their callbacks start, in
    // rounds, at most `rounds` of them (so that a tween that keeps starting others cannot hold
    // the frame). A call from inside a callback does nothing.
    void completeAll() override { completeAll(kCompleteRounds); }
    void completeAll(int rounds);
    static constexpr int kCompleteRounds = 64;
    // Number of tweens alive (created and not yet completed or killed), sequences included.
    int activeCount() const;
    // Whether any tween would move at the next update (alive and not paused).
    bool anyRunning() const override;
    // 0 while any tween moves every frame; with only stepped ones running, the time to the
    // first one's next step.
    double nextChangeIn() const override;

    // Default easing for tweens that set none.
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    // The easing curve, t in 0..1.
    static float evaluate(Ease ease, float t);

  private:
    friend class Tween;
    friend class Sequence;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
