#pragma once

#include <string_view>

#include "platform/services/url_opener.h"

namespace pf {

// Hands web addresses to `xdg-open`, started directly (no shell) and reaped in the background.
class DesktopUrlOpener : public UrlOpener {
  public:
    // False for an unacceptable address or when the program cannot be started.
    bool open(std::string_view url) override;

    // Only http:// and https:// addresses with a host, printable ASCII without spaces, of a
    // sane length: nothing that a browser could take for a file, a script or an option.
    static bool isAcceptableUrl(std::string_view url);
};

}  // namespace pf
