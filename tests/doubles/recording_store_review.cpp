/*
 * Queues each operation it hands out and finishes the whole queue at the next update that is not
 * held.
 */
#include "tests/doubles/recording_store_review.h"

namespace pf {

std::shared_ptr<ReviewOperation> RecordingStoreReview::requestReviewFlow() {
    ++requests_;
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, false});
    return op;
}

std::shared_ptr<ReviewOperation> RecordingStoreReview::launchReviewFlow(int ticket) {
    launches_.push_back(ticket);
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, true});
    return op;
}

void RecordingStoreReview::update() {
    if (held_) return;
    for (const auto& [op, launch] : pending_) {
        op->error = launch ? outcome_.launchFails : outcome_.requestFails;
        // Ticket is written only for a request that succeeded; a launch or a failed request leaves
        // it as constructed.
        if (!launch && !op->error) op->ticket = outcome_.ticket;
        op->done = true;
    }
    pending_.clear();
}

}  // namespace pf
