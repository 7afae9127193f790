#pragma once

#include "platform/services/internet_monitor.h"

namespace pf {

// Test double: reachable exactly when told so.
class FakeInternetMonitor : public InternetMonitor {
  public:
    explicit FakeInternetMonitor(bool reachable = true) : reachable_(reachable) {}
    bool isReachable() const override { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

  private:
    bool reachable_;
};

}  // namespace pf
