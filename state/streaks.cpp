/*
 * Keeps each level's current and longest winning streak in the preferences, with no state of its
 * own.
 */
#include "state/streaks.h"

#include <algorithm>

#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

void Streaks::won(const PlayerPrefs& prefs, int levelIndex) {
    const int now = prefs.Increment(PlayerPrefs::LevelKey(PrefKey::CurrentStreak, levelIndex));
    const std::string best = PlayerPrefs::LevelKey(PrefKey::BestStreak, levelIndex);
    // With a best of 5, a run of 6 stores 6 and a run of 3 leaves 5.
    prefs.SetInt(best, std::max(prefs.GetInt(best), now));
}

// The longest run was already raised at each win, so only the current one is reset.
void Streaks::lost(const PlayerPrefs& prefs, int levelIndex) {
    prefs.SetInt(PlayerPrefs::LevelKey(PrefKey::CurrentStreak, levelIndex), 0);
}

}  // namespace tf
