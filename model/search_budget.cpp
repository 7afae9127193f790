/*
 * Records the first reason found to stop, testing cancel, then nodes, then time; once set, it
 * stays and later checks return false.
 */
#include "model/search_budget.h"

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

}  // namespace tf::model
