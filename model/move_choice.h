#pragma once

#include "model/position.h"

namespace tf::model {

// Where a run goes when the player only points at it (a tap, the keyboard): the column that
// continues its suit, else any one rank higher, else an empty column, the nearest first.
class MoveChoice {
  public:
    // The column for the last `count` cards of `from`, or -1 when none takes them. A whole
    // column is not sent into an empty one: that would change nothing.
    static int bestTarget(const Position& p, int from, int count);
};

}  // namespace tf::model
