#pragma once

namespace pf {

// Something that moves with game time and is advanced once a frame after the components'
// updates: the scene's tween engines (platform/tween), which the scene runs without knowing.
class Animator {
  public:
    virtual ~Animator() = default;
    virtual void update(float dt) = 0;
    // Something will change in the next frame.
    virtual bool anyRunning() const = 0;
    // Stops everything without completing it.
    virtual void killAll() = 0;
};

}  // namespace pf
