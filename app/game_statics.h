#pragma once

namespace tf {

// The values the game keeps in statics for a whole run (single instances, the multi-suit flag,
// the layout). A process that builds more than one game scene (the tests) resets them between.
class GameStatics {
  public:
    static void reset();
};

}  // namespace tf
