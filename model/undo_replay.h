#pragma once

#include <optional>
#include <span>

#include "model/move.h"
#include "model/position.h"

namespace tf::model {

// Takes a history of moves back on a position, as undo does, and tells whether every step of
// it is true to the table: a record read from outside (a saved game) may say what never
// happened, and undoing it then would make a table the game cannot hold.
class UndoReplay {
  public:
    // Takes back `m`, the move that put `p` where it is, when it is exactly that: the move is
    // legal on the table it leaves, and played there again it comes back to `p` and causes
    // what `m` says (a card turned up, a completed run), by one of the two completion rules.
    // False, with `p` unchanged, when it is not.
    static bool undoExactly(Position& p, const Move& m);
    // Takes back `history` (oldest first) from its last move down to its first, each exactly,
    // every table on the way passing PositionCheck at `level`. The table at the bottom, or
    // nothing when some step is not true.
    static std::optional<Position> toBottom(Position p, std::span<const Move> history, int level);
};

}  // namespace tf::model
