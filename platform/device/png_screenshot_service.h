#pragma once

#include <filesystem>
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

    static bool acceptableName(std::string_view fileName);
    const std::filesystem::path& directory() const { return dir_; }

  private:
    RenderDevice* device_;
    std::filesystem::path dir_;
};

}  // namespace pf
