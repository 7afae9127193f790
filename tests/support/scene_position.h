#pragma once

#include "model/position.h"

namespace tf {

class GameController;

// The scene's cards read back as a position, for tests (and tools) that hold the scene against
// its game model: the columns, the stock still to deal (the deck from the next card to deal
// on) and the completed runs. Taken while nothing is in flight, it is the position the model
// has reached by the same moves. The game itself never reads its rules off the scene.
class ScenePosition {
  public:
    static model::Position of(const GameController& gc);
};

}  // namespace tf
