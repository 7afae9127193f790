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

  private:
    PngScreenshotService png_;
};

}  // namespace pf
