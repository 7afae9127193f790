#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/move.h"
#include "model/position.h"
#include "model/search_board.h"
#include "model/search_budget.h"
#include "model/search_outcome.h"
#include "model/transposition_table.h"

namespace tf::model {

// Beam search: breadth first, keeping only the `width` best positions of each depth (and no
// position met before). It leaves positions out, so it proves nothing when it runs dry, and
// it gives up at a depth no winning line needs.
class BeamSearch {
  public:
    // A `shake` other than zero adds a small pseudo-random amount (fixed by the shake and the
    // position) to every estimate, so that beams of one width keep different positions.
    BeamSearch(bool mixedSuit, size_t width, size_t memoryBytes, const EstimateWeights& weights,
               uint64_t shake = 0);

    SearchOutcome run(const Position& start, SearchBudget& budget, std::vector<Move>& line);
    size_t peakBytes() const { return peakBytes_; }

  private:
    struct Child {
        int key;
        uint32_t parent;
        uint16_t move;
    };
    struct Tried {
        uint64_t hash;
        int key;
        uint16_t move;
    };
    struct Link {
        uint32_t parent;
        uint16_t move;
    };

    size_t heldBytes() const;
    void readBack(uint32_t index, Move last, std::vector<Move>& line) const;

    bool mixedSuit_;
    size_t width_;
    size_t memoryBytes_;
    uint64_t shake_;
    EstimateWeights weights_;
    TranspositionTable table_;
    std::vector<SearchBoard> layer_, next_;
    std::vector<std::vector<Link>> links_;  // per depth: where each kept position came from
    size_t peakBytes_ = 0;
};

}  // namespace tf::model
