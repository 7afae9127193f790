/*
 * Saves screenshots as browser downloads: png_ writes the image to a scratch folder,
 * WebPage::download hands it to the browser, and the scratch copy is deleted.
 */
#include "platform/device/web/web_screenshot_service.h"

#include <system_error>

namespace pf {

namespace {
const std::filesystem::path kScratch = "/tmp/screenshots";
}

WebScreenshotService::WebScreenshotService(RenderDevice& device) : png_(device, kScratch) {
    std::error_code ec;
    std::filesystem::create_directories(kScratch, ec);
}

bool WebScreenshotService::capture(std::string_view fileName) {
    if (!png_.capture(fileName)) return false;
    const std::filesystem::path file = kScratch / std::filesystem::path(fileName);
    WebPage::download(file, fileName);
    std::error_code ec;
    // Safe to remove now, as download has copied the bytes. A failed removal is ignored and the
    // capture still counts.
    std::filesystem::remove(file, ec);
    return true;
}

std::optional<std::string> WebScreenshotService::captureNumbered(std::string_view stem,
                                                                 std::string_view extension) {
    const std::optional<std::string> path = png_.captureNumbered(stem, extension);
    if (!path) return std::nullopt;
    const std::filesystem::path file(*path);
    const std::string name = file.filename().string();
    WebPage::download(file, name);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // Only the file name, as the scratch path no longer exists.
    return name;
}

}  // namespace pf
