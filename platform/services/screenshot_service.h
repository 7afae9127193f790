#pragma once

#include <string_view>

namespace pf {

// Saves the current frame as a PNG named `fileName` in the data directory.
class ScreenshotService {
public:
    virtual ~ScreenshotService() = default;
    virtual bool capture(std::string_view fileName) = 0;
};

}  // namespace pf
