#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/move.h"
#include "model/position.h"
#include "model/search_budget.h"
#include "platform/core/std_compat.h"

namespace tf::model {

// Whether a position can be played to eight completed runs, with every card known (the
// face-down ones and the stock included), under the rules as the game plays them. It runs a
// fixed schedule of searches, each larger than the last, until one decides or the budget is
// spent: best-first searches (complete, so one that runs out of positions proves the deal
// lost) and beam searches (quick on most deals, and different in what they miss).
class Solver {
  public:
    struct Limits {
        std::chrono::milliseconds time{10000};
        uint64_t nodes = UINT64_MAX;             // positions reached, over all searches
        size_t memoryBytes = size_t{224} << 20;  // what one search may hold; at least 16 MB
    };

    enum class Verdict {
        Winnable,     // `line` plays the position to eight runs
        NotWinnable,  // every position reachable was searched
        Undecided,    // the budget ran out, or the solve was cancelled, first
    };
    // Why a solve ended undecided; None with a verdict, or when every search ran its course.
    using Stop = SearchStop;

    struct Result {
        Verdict verdict = Verdict::Undecided;
        Stop stop = Stop::None;
        std::vector<Move> line;  // each move with what it caused
        uint64_t nodes = 0;      // positions reached by a move
        double seconds = 0;
        size_t memoryBytes = 0;  // the most one search held
        const char* by = "";     // the search that decided
    };

    explicit Solver(bool mixedSuit);
    Solver(bool mixedSuit, Limits limits);

    // What the searches held is given back to the system before the result is.
    Result solve(const Position& start, std::stop_token stop = {}) const;

  private:
    Result search(const Position& start, std::stop_token stop) const;

    bool mixedSuit_;
    Limits limits_;
};

}  // namespace tf::model
