#pragma once

#include "platform/device/png_screenshot_service.h"
#include "platform/device/web/web_page.h"

namespace pf {

// The screenshot key downloads the frame as a PNG: written to a scratch folder of the page's
// memory (not to the database), handed to the browser, then removed.
class WebScreenshotService : public ScreenshotService {
  public:
    explicit WebScreenshotService(RenderDevice& device);
    bool capture(std::string_view fileName) override;
    // The number follows the pictures of this visit; the name is what the browser is handed.
    std::optional<std::string> captureNumbered(std::string_view stem,
                                               std::string_view extension) override;

  private:
    PngScreenshotService png_;
};

}  // namespace pf
