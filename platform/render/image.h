#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// An RGBA image in memory, 8 bits per channel, straight (not premultiplied) alpha, rows from
// the top. Pixel (x, y) is at index y * width + x; each pixel is packed as 0xAARRGGBB.
class Image {
  public:
    Image() = default;
    Image(int width, int height, uint32_t fill = 0)
        : w_(width), h_(height), px_(size_t(width) * size_t(height), fill) {}

    // Makes it width x height of `fill`, keeping its storage when that is large enough.
    void reset(int width, int height, uint32_t fill = 0) {
        w_ = width;
        h_ = height;
        px_.assign(size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0), fill);
    }

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    uint32_t* data() { return px_.data(); }
    const uint32_t* data() const { return px_.data(); }
    uint32_t& at(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    uint32_t at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    static constexpr uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }
    static uint32_t pack(Color c) {
        auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return pack(q(c.r), q(c.g), q(c.b), q(c.a));
    }
    static constexpr uint8_t alpha(uint32_t p) { return uint8_t(p >> 24); }
    static constexpr uint8_t red(uint32_t p) { return uint8_t(p >> 16); }
    static constexpr uint8_t green(uint32_t p) { return uint8_t(p >> 8); }
    static constexpr uint8_t blue(uint32_t p) { return uint8_t(p); }

    // The picture lit up, for pointing at it: brighter and warmer with a gold rim along its
    // edge, over the same pixels (where it is transparent it stays transparent).
    Image highlighted() const;
    // One colour under that light; `rim` 0..1 is how far it takes the rim's gold.
    static Color warmLight(Color c, float rim = 0.f);

  private:
    int w_ = 0;
    int h_ = 0;
    std::vector<uint32_t> px_;
};

}  // namespace pf
