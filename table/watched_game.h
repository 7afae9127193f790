#pragma once

#include <vector>

#include "table/card_info.h"

namespace tf {

class PlayerPrefs;

// Whether Watch It Win has played a step of the game on the table: such a game counts as
// played, never as won. The mark is the deck's fingerprint in the preferences, so that the
// game keeps it when it is saved and resumed, and no other game takes it; a fresh deal (a
// replay of the same deck too) starts unmarked.
class WatchedGame {
  public:
    static void mark(const PlayerPrefs& prefs, const std::vector<CardInfo>& deck);
    static bool marked(const PlayerPrefs& prefs, const std::vector<CardInfo>& deck);
    static void clear(const PlayerPrefs& prefs);
    // Never 0, which stands for no mark.
    static int fingerprint(const std::vector<CardInfo>& deck);
};

}  // namespace tf
