#pragma once

namespace pf {

// Whether the internet is reachable now. Reading never blocks.
class InternetMonitor {
public:
    virtual ~InternetMonitor() = default;
    virtual bool isReachable() const = 0;
};

}  // namespace pf
