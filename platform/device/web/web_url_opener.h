#pragma once

#include "platform/device/web/web_page.h"
#include "platform/services/url_opener.h"

namespace pf {

// A link opens in a new tab of the browser the game runs in.
class WebUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override { return WebPage::openInNewTab(url); }
};

}  // namespace pf
