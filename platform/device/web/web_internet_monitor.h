#pragma once

#include "platform/device/web/web_page.h"
#include "platform/services/internet_monitor.h"

namespace pf {

// The browser's own idea of being online.
class WebInternetMonitor : public InternetMonitor {
  public:
    bool isReachable() const override { return WebPage::online(); }
};

}  // namespace pf
