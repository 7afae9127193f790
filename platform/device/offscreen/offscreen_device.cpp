/*
 * Builds a surface in memory, a software renderer that draws on it and a render device over that
 * renderer, each depending on the one before, so the destructor takes them down in reverse.
 */
#include "platform/device/offscreen/offscreen_device.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/device/png.h"

namespace pf {

OffscreenDevice::OffscreenDevice(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("offscreen device: empty size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // A constructor that throws gets no destructor call, so the surface has to be freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_, true);
}

OffscreenDevice::~OffscreenDevice() {
    device_.reset();  // its textures go before the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

bool OffscreenDevice::savePng(const std::filesystem::path& path) {
    return pf::savePng(readPixels(), path);
}

}  // namespace pf
