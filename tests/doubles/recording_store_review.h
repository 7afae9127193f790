#pragma once

#include <memory>
#include <vector>

#include "platform/services/store_review.h"

namespace pf {

// Test double: operations finish at the next update() (none while held) with the configured
// outcome; requests and launched tickets are recorded.
class RecordingStoreReview : public StoreReview {
  public:
    struct Outcome {
        bool requestFails = false;
        int ticket = 1;
        bool launchFails = false;
    };

    RecordingStoreReview() = default;
    explicit RecordingStoreReview(Outcome outcome) : outcome_(outcome) {}

    std::shared_ptr<ReviewOperation> requestReviewFlow() override;
    std::shared_ptr<ReviewOperation> launchReviewFlow(int ticket) override;
    void update() override;

    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    // While held, pending operations stay unfinished.
    void setHeld(bool held) { held_ = held; }

    int requests() const { return requests_; }
    const std::vector<int>& launches() const { return launches_; }
    bool pending() const { return !pending_.empty(); }

  private:
    struct Pending {
        std::shared_ptr<ReviewOperation> op;
        bool launch;
    };

    Outcome outcome_;
    bool held_ = false;
    int requests_ = 0;
    std::vector<int> launches_;
    std::vector<Pending> pending_;
};

}  // namespace pf
