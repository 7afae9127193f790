/*
 * Checks a requested file name, then reads the device's pixels and saves them under that name in
 * the configured directory.
 */
#include "platform/device/png_screenshot_service.h"

#include <SDL.h>

#include "platform/device/png.h"
#include "platform/render/render_device.h"

namespace pf {

bool PngScreenshotService::acceptableName(std::string_view fileName) {
    // The explicit length 3 keeps the NUL among the refused characters. A double dot is refused
    // even inside a name, as in a..b.png.
    return !fileName.empty() && fileName != "." &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           fileName.find("..") == std::string_view::npos;
}

bool PngScreenshotService::capture(std::string_view fileName) {
    if (!acceptableName(fileName) || dir_.empty()) {
        SDL_Log("screenshot: refused name \"%.*s\"", int(fileName.size()), fileName.data());
        return false;
    }
    const Image frame = device_->readPixels();
    return savePng(frame, dir_ / std::filesystem::path(std::string(fileName)));
}

}  // namespace pf
