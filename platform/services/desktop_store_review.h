#pragma once

#include <memory>
#include <vector>

#include "platform/services/store_review.h"

namespace pf {

// There is no app store on a desktop: every operation ends in an error at the next update(),
// so the game's review flow stops silently, as it does when a store declines.
class DesktopStoreReview : public StoreReview {
  public:
    std::shared_ptr<ReviewOperation> requestReviewFlow() override;
    std::shared_ptr<ReviewOperation> launchReviewFlow(int ticket) override;
    void update() override;

  private:
    std::vector<std::shared_ptr<ReviewOperation>> pending_;
};

}  // namespace pf
