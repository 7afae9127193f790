#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/move.h"
#include "model/position.h"
#include "model/position_key_set.h"
#include "model/search_board.h"
#include "model/search_budget.h"
#include "model/search_outcome.h"

namespace tf::model {

// Depth first through every position reachable, each remembered whole (no hash stands in for
// a position), so that running out of positions is a proof that there is no win. The
// solver's word that a position is lost rests on this search alone.
class ExhaustiveSearch {
  public:
    ExhaustiveSearch(bool mixedSuit, size_t memoryBytes);

    SearchOutcome run(const Position& start, SearchBudget& budget, std::vector<Move>& line);
    size_t peakBytes() const { return peakBytes_; }
    size_t positions() const { return seen_.size(); }

  private:
    struct Frame {
        Move in;        // the move that led here
        uint16_t next;  // the next of this position's moves to try
    };

    bool mixedSuit_;
    size_t memoryBytes_;
    PositionKeySet seen_;
    SearchBoard board_;
    std::vector<Frame> frames_;
    std::vector<Move> moves_;
    size_t peakBytes_ = 0;
};

}  // namespace tf::model
