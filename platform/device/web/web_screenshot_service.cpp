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
    std::filesystem::remove(file, ec);
    return true;
}

}  // namespace pf
