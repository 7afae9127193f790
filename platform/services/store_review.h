#pragma once

#include <memory>

namespace pf {

// An asynchronous step of the store's review flow; poll it once per frame.
struct ReviewOperation {
    bool done = false;
    bool error = false;
    int ticket = 0;  // result of a successful request, passed to launch
};

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> launchReviewFlow(int ticket) = 0;
    // Advances pending operations (called once per frame).
    virtual void update() {}
};

}  // namespace pf
