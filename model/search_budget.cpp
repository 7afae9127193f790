/*
 * Decides when a shared search budget is spent, and lends part of it out as a slice whose count is
 * taken back afterwards.
 */
#include "model/search_budget.h"

#include <algorithm>

namespace tf::model {

bool SearchBudget::check() {
    if (stop_ != SearchStop::None) return false;
    if (stopToken_.stop_requested()) {
        stop_ = SearchStop::Cancelled;
    } else if (nodes_ >= nodeLimit_) {
        stop_ = SearchStop::Nodes;
    } else if (Clock::now() >= deadline_) {
        stop_ = SearchStop::Time;
    }
    return stop_ == SearchStop::None;
}

SearchBudget SearchBudget::slice(uint64_t positions) const {
    SearchBudget s = *this;
    // With 900 of 1000 nodes used, a slice of 500 gets 100; the inner min keeps the subtraction
    // from wrapping.
    s.nodeLimit_ = nodes_ + std::min(positions, nodeLimit_ - std::min(nodes_, nodeLimit_));
    s.nextCheck_ = nodes_;
    return s;
}

void SearchBudget::rejoin(const SearchBudget& slice) {
    nodes_ = slice.nodes_;
    nextCheck_ = nodes_;
    check();
}

}  // namespace tf::model
