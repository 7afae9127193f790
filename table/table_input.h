#pragma once

#include "platform/core/math.h"

namespace tf {

class GameController;

// The player's input on the table, once a frame: the back key, and the pointer's presses,
// drags and drops (the drop asks the model's rules and records the move for undo).
class TableInput {
  public:
    explicit TableInput(GameController& gc) : gc_(gc) {}

    void update();
    static bool IsPointerOverUIObject();

  private:
    void press();
    void hold();
    void release();
    pf::Vec3 pointerWorld() const;

    GameController& gc_;
};

}  // namespace tf
