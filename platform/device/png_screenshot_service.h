#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/screenshot_service.h"

namespace pf {

class RenderDevice;

// Writes the device's last frame as a PNG into one directory (the data directory, never the
// working one). Only plain file names are taken: no separators, no "..".
class PngScreenshotService : public ScreenshotService {
  public:
    PngScreenshotService(RenderDevice& device, std::filesystem::path directory)
        : device_(&device), dir_(std::move(directory)) {}

    bool capture(std::string_view fileName) override;
    std::optional<std::string> captureNumbered(std::string_view stem,
                                               std::string_view extension) override;
    // The file name of picture `number`.
    static std::string numberedName(std::string_view stem, int number, std::string_view extension);

    static bool acceptableName(std::string_view fileName);
    const std::filesystem::path& directory() const { return dir_; }

  private:
    // The highest number of a picture of that name in the folder, 0 when there is none.
    int highestNumber(std::string_view stem, std::string_view extension) const;

    RenderDevice* device_;
    std::filesystem::path dir_;
    int last_ = 0;  // the last number this service gave out
};

}  // namespace pf
