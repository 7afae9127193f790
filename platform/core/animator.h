#pragma once

#include <limits>

namespace pf {

// Something that moves with game time and is advanced once a frame after the components'
// updates: the scene's tween engines (platform/tween), which the scene runs without knowing.
class Animator {
  public:
    virtual ~Animator() = default;
    virtual void update(float dt) = 0;
    // Something will change in the next frame.
    virtual bool anyRunning() const = 0;
    // Seconds of its own time until something it runs next changes what is shown: 0 for the
    // next frame, infinity for never. Only one that moves in steps can tell more than anyRunning.
    virtual double nextChangeIn() const;
    // Stops everything without completing it.
    virtual void killAll() = 0;
    // Brings everything that runs (and what its callbacks start) to its end now.
    virtual void completeAll() = 0;
};

inline double Animator::nextChangeIn() const {
    return anyRunning() ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace pf
