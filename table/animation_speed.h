#pragma once

namespace pf {
class Scene;
}

namespace tf {

class PlayerPrefs;

// How fast the cards move (deals, drops, runs leaving, undo, hints): the "AnimationSpeed"
// preference, 0 at the timings the game was made with, 1 fast, 2 at once. Windows keep their
// own timings.
class AnimationSpeed {
  public:
    enum Choice { Normal = 0, Fast = 1, Instant = 2 };
    static constexpr float kFast = 2.f;

    // The stored choice; anything unknown reads as normal.
    static int stored(const PlayerPrefs& prefs);
    // How many times faster than made: 1, kFast, or infinity.
    static float factor(int choice);
    // The cards of `scene` move at this choice from now on.
    static void apply(pf::Scene& scene, int choice);
};

}  // namespace tf
