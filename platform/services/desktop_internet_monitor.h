#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/services/internet_monitor.h"

namespace pf {

// Reachable when the system has an IPv4 default route. The kernel's route table is a procfs
// file, so reading it never blocks; the answer is kept for a second between reads.
class DesktopInternetMonitor : public InternetMonitor {
  public:
    using Clock = std::chrono::steady_clock;

    explicit DesktopInternetMonitor(std::filesystem::path routeTable = "/proc/net/route",
                                    std::function<Clock::time_point()> now = Clock::now);

    bool isReachable() const override;

    // Whether a route table in the kernel's text format has a default route that is up.
    static bool hasDefaultRoute(std::string_view routeTable);

  private:
    std::filesystem::path routeTable_;
    std::function<Clock::time_point()> now_;
    mutable bool cached_ = false;
    mutable bool haveCache_ = false;
    mutable Clock::time_point readAt_{};
};

}  // namespace pf
