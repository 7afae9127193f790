/*
 * Converts between Image and PNG files by way of SDL surfaces in ARGB8888, the layout both
 * directions share.
 */
#include "platform/device/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <system_error>

namespace pf {

bool savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) return false;
    // SDL only reads the pixels here, whatever the signature says.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    std::filesystem::path tmp = path;
    // For shot.png the data first goes to shot.png.part, so a failed write leaves an existing
    // shot.png as it was.
    tmp += ".part";
    const bool written = IMG_SavePNG(s, tmp.c_str()) == 0;
    // Frees only the surface header; the pixels still belong to the image.
    SDL_FreeSurface(s);
    std::error_code ec;
    if (written) std::filesystem::rename(tmp, path, ec);
    if (!written || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<Image> loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // One fixed format makes every pixel four bytes, which the row copy below counts on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Image out(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch can be larger than its width times four.
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(&out.at(0, y), static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch,
                    size_t(s->w) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace pf
