#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Saves the current frame as a PNG named `fileName` in the data directory.
class ScreenshotService {
  public:
    virtual ~ScreenshotService() = default;
    virtual bool capture(std::string_view fileName) = 0;
    // Saves it as `stem` + the next free number (four digits at least) + `extension`, above
    // every number of that name already there, and never over a file, even one written at the
    // same moment by someone else. Where the picture went (a path, or what the player is
    // handed), or nothing when it could not be saved.
    virtual std::optional<std::string> captureNumbered(std::string_view stem,
                                                       std::string_view extension) = 0;
};

}  // namespace pf
