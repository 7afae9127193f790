#pragma once

namespace tf {

class PlayerPrefs;

// Runs of games won in a row, per suit level: the current one ("CurrentStreak" + level index)
// and the longest ("BestStreak" + level index). A win lengthens the current run, a game given
// up or left unwon ends it.
class Streaks {
  public:
    static void won(const PlayerPrefs& prefs, int levelIndex);
    static void lost(const PlayerPrefs& prefs, int levelIndex);
};

}  // namespace tf
