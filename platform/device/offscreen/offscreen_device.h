#pragma once

#include <filesystem>
#include <memory>

#include "platform/device/sdl_render_device.h"

struct SDL_Surface;

namespace pf {

// Frames drawn by SDL's software renderer into an ARGB8888 surface of a fixed size. Needs no
// display and no video subsystem (any SDL_VIDEODRIVER, or none). Throws std::runtime_error
// when SDL cannot make the surface or the renderer.
class OffscreenDevice {
  public:
    OffscreenDevice(int width, int height);
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    RenderDevice& device() { return *device_; }
    SdlRenderDevice& sdl() { return *device_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The surface as it stands: the last frame, or the one being drawn.
    Image readPixels() { return device_->readPixels(); }
    bool savePng(const std::filesystem::path& path);

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace pf
