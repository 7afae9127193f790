#include "platform/render/image.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// Warm light: darks lift toward amber (a screen blend, so no channel ever drops but blue, which
// a cream cast lowers a little), the picture's edge glows gold.
constexpr Color kLift{0.34f, 0.22f, 0.06f};
constexpr Color kCream{1.f, 0.97f, 0.80f};
constexpr Color kGold{1.f, 0.80f, 0.26f};
constexpr Color kGlow{1.f, 0.90f, 0.55f};

// Pixels this opaque or more belong to the picture; the rim runs along where they end.
constexpr uint8_t kInside = 8;

}  // namespace

Color Image::warmLight(Color c, float rim) {
    Color o{1.f - (1.f - c.r) * (1.f - kLift.r), 1.f - (1.f - c.g) * (1.f - kLift.g),
            1.f - (1.f - c.b) * (1.f - kLift.b), c.a};
    o.r *= kCream.r;
    o.g *= kCream.g;
    o.b *= kCream.b;
    o.r += (kGold.r - o.r) * rim;
    o.g += (kGold.g - o.g) * rim;
    o.b += (kGold.b - o.b) * rim;
    // Faint pixels are light rather than paint: they turn to a pale glow and gain strength (a
    // translucent marker lights up); transparent ones stay so.
    const float t = 1.f - c.a;
    o.r += (kGlow.r - o.r) * t * t;
    o.g += (kGlow.g - o.g) * t * t;
    o.b += (kGlow.b - o.b) * t * t;
    const float t3 = t * t * t;
    o.a = 1.f - t3 * t3;
    return o;
}

Image Image::highlighted() const {
    Image out(w_, h_);
    if (empty()) return out;
    // Chamfer distance (3 per step, 4 per diagonal) from each pixel to the nearest one outside
    // the picture, the image's border counting as outside.
    const int band = std::max(2, int(std::lround(std::min(w_, h_) * 0.07)));
    const int far = 3 * band + 3;
    std::vector<int> d(px_.size());
    auto at = [&](int x, int y) -> int {
        return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0 : d[size_t(y) * size_t(w_) + size_t(x)];
    };
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const size_t i = size_t(y) * size_t(w_) + size_t(x);
            if (alpha(px_[i]) < kInside) {
                d[i] = 0;
                continue;
            }
            d[i] = std::min({far, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                             at(x + 1, y - 1) + 4});
        }
    }
    for (int y = h_ - 1; y >= 0; --y) {
        for (int x = w_ - 1; x >= 0; --x) {
            const size_t i = size_t(y) * size_t(w_) + size_t(x);
            if (d[i] == 0) continue;
            d[i] = std::min({d[i], at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                             at(x - 1, y + 1) + 4});
        }
    }
    for (size_t i = 0; i < px_.size(); ++i) {
        const uint32_t p = px_[i];
        if (alpha(p) == 0) continue;
        const float steps = float(d[i]) / 3.f;  // pixels in from the edge, the first is 1
        const float k = std::clamp(1.f - (steps - 1.f) / float(band), 0.f, 1.f);
        const float rim = 0.9f * k * std::sqrt(k);
        out.px_[i] = pack(warmLight(Color::bytes(red(p), green(p), blue(p), alpha(p)), rim));
    }
    return out;
}

}  // namespace pf
