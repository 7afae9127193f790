/*
 * Turns the stored speed choice into a factor and sets it on the scene.
 */
#include "table/animation_speed.h"

#include <limits>

#include "platform/core/scene.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

int AnimationSpeed::stored(const PlayerPrefs& prefs) {
    const int c = prefs.GetInt(PrefKey::AnimationSpeed);
    // A stored 7, say, becomes Normal, so callers get one of the three choices.
    return c == Fast || c == Instant ? c : Normal;
}

float AnimationSpeed::factor(int choice) {
    switch (choice) {
        case Fast:
            return kFast;
        case Instant:
            // Infinity stands for moving at once.
            return std::numeric_limits<float>::infinity();
        default:
            return 1.f;
    }
}

void AnimationSpeed::apply(pf::Scene& scene, int choice) {
    scene.setMotionSpeed(factor(choice));
}

}  // namespace tf
