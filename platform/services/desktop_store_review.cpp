/*
 * Hands out review operations that stay pending until update() fails them all; caller and list
 * share each one, so its result can still be polled after the list is cleared.
 */
#include "platform/services/desktop_store_review.h"

namespace pf {

std::shared_ptr<ReviewOperation> DesktopStoreReview::requestReviewFlow() {
    return pending_.emplace_back(std::make_shared<ReviewOperation>());
}

std::shared_ptr<ReviewOperation> DesktopStoreReview::launchReviewFlow(int) {
    return pending_.emplace_back(std::make_shared<ReviewOperation>());
}

void DesktopStoreReview::update() {
    for (const auto& op : pending_) {
        op->error = true;
        op->done = true;
    }
    pending_.clear();
}

}  // namespace pf
