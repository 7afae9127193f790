#pragma once

#include <string_view>

namespace pf {

// Opens an address in the system's browser or store app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0;
};

}  // namespace pf
