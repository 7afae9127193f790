#pragma once

#include <chrono>
#include <cstdint>

#include "platform/core/std_compat.h"

namespace tf::model {

// Why a search stopped before its end. Memory: the search's own store was full.
enum class SearchStop { None, Time, Nodes, Memory, Cancelled };

// The clock, the node count and the cancel request that every search of one solve shares.
class SearchBudget {
  public:
    using Clock = std::chrono::steady_clock;

    SearchBudget(Clock::time_point deadline, uint64_t nodeLimit, std::stop_token stop)
        : deadline_(deadline), nodeLimit_(nodeLimit), stopToken_(std::move(stop)) {}

    // Counts positions reached; now and then looks at the clock and the cancel request.
    // False once the budget is spent.
    bool spend(uint64_t positions = 1) {
        nodes_ += positions;
        if (nodes_ < nextCheck_) return stop_ == SearchStop::None;
        nextCheck_ = nodes_ + kCheckEvery;
        return check();
    }
    bool check();

    // A budget of at most `positions` more, on this one's clock and cancel request; once the
    // search on it is over, `rejoin` counts what it spent here.
    SearchBudget slice(uint64_t positions) const;
    void rejoin(const SearchBudget& slice);

    uint64_t nodes() const { return nodes_; }
    SearchStop stopped() const { return stop_; }
    Clock::time_point deadline() const { return deadline_; }

  private:
    static constexpr uint64_t kCheckEvery = 4096;

    Clock::time_point deadline_;
    uint64_t nodeLimit_;
    std::stop_token stopToken_;
    uint64_t nodes_ = 0;
    uint64_t nextCheck_ = 0;
    SearchStop stop_ = SearchStop::None;
};

}  // namespace tf::model
