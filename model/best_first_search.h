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

// Best first: the position with the best estimate is expanded next, less a penalty for every
// move since the line last reached a better estimate, so that it does not wander long among
// positions that are all alike. Every position reached is remembered, in a tree of parent links
// that also gives the line back; the search moves between branches by undoing and replaying
// moves. It never leaves a move out, so running out of positions proves there is no win.
class BestFirstSearch {
  public:
    // `streakWeight`: the penalty per move; `dealRestarts`: a deal counts as reaching a better
    // estimate (the count starts again after it).
    BestFirstSearch(bool mixedSuit, size_t memoryBytes, const EstimateWeights& weights,
                    int streakWeight, bool dealRestarts);

    SearchOutcome run(const Position& start, SearchBudget& budget, std::vector<Move>& line);
    size_t peakBytes() const { return peakBytes_; }

  private:
    struct Node {
        uint32_t parent = 0;
        uint16_t move = 0;
        uint16_t depth = 0;
        int16_t best = 0;     // the best estimate on the line to here
        uint16_t streak = 0;  // moves since the line reached it
    };

    void goTo(uint32_t node);
    bool expand(SearchBudget& budget);  // true when a child won
    size_t heldBytes() const;

    bool mixedSuit_;
    size_t memoryBytes_;
    EstimateWeights weights_;
    int streakWeight_;
    bool dealRestarts_;
    TranspositionTable table_;
    SearchBoard board_;
    std::vector<Node> nodes_;
    std::vector<uint64_t> open_;       // biased key << 32 | node, a max-heap
    std::vector<uint32_t> pathNodes_;  // root to the board's position
    std::vector<Move> pathMoves_;
    std::vector<Move> moves_;
    std::vector<uint32_t> chain_;
    uint32_t won_ = 0;
    bool cut_ = false;
    size_t peakBytes_ = 0;
};

}  // namespace tf::model
