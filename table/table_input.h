#pragma once

#include "platform/core/math.h"

namespace tf {

class GameController;
class Group;

// The player's input on the table, once a frame: the back key, and the pointer's presses,
// drags and drops (the drop asks the model's rules and records the move for undo).
class TableInput {
  public:
    explicit TableInput(GameController& gc) : gc_(gc) {}

    void update();
    static bool IsPointerOverUIObject();
    // Moves the cards from `index` of column `from` onto column `to` as a drop does (rules,
    // score and moves, sound, the uncovered card, a completed run, the undo record), the cards
    // flying there for `flight` seconds from where they lie. False, with nothing done, when
    // the rules refuse the move or the table is busy (a drag, an undo, a run leaving, a won
    // game).
    bool playMove(int from, int index, int to, float flight);
    void dropHeldCards();
    static constexpr float kFlight = 0.2f;

  private:
    // The drop's work once it is legal: the cards of `gc_.dragList` (from `start` of `source`).
    void drop(Group& source, int start, Group& target);
    void press();
    void hold();
    void release();
    pf::Vec3 pointerWorld() const;

    GameController& gc_;
};

}  // namespace tf
