/*
 * Paints the table backgrounds pixel by pixel and keeps them in two parallel lists of sprites, one
 * at screen size and one as thumbnails. The constructor fills both lists with empty 1 x 1 sprites,
 * and resize then gives each one its real size and a painter that calls paint. For each table,
 * paint picks one of the felt, wood, slate and night routines, which combine CoarseField for broad
 * patterns, Noise::hash for per-pixel grain and Vignette for shading. The seeds are constants, so
 * a table looks the same each time it is painted at a given size.
 */
#include "app/content/art/table_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/content/art/noise.h"
#include "platform/render/painter.h"

namespace tf::art {

using pf::Color;
using pf::Image;

namespace {

enum Table { GreenFelt, BlueFelt, BurgundyFelt, DarkWood, Slate, Night, Count };

// Indexed by Table, so the order here must follow the enum.
constexpr std::array<const char*, Count> kNames{"Green Felt", "Blue Felt", "Burgundy Felt",
                                                "Dark Wood",  "Slate",     "Night"};

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// A coarse grid of smooth noise, sampled bilinearly: texture at full screen size costs little.
class CoarseField {
  public:
    CoarseField(int w, int h, int cell, float scale, uint32_t seed, int octaves,
                float stretchX = 1.f)
        : inv_(1.f / float(cell)),
          gw_(w / cell + 2),
          gh_(h / cell + 2),
          v_(size_t(gw_) * size_t(gh_)) {
        const Noise n(seed);
        // Scale is the number of noise units across the width. The same unit serves both axes, so
        // features keep their proportions in a tall picture, while a stretchX above 1 squeezes
        // them across and leaves them long downwards.
        const float unit = scale / float(w);
        for (int y = 0; y < gh_; ++y)
            for (int x = 0; x < gw_; ++x)
                v_[size_t(y) * size_t(gw_) + size_t(x)] =
                    n.fbm(float(x * cell) * unit * stretchX, float(y * cell) * unit, octaves);
    }
    float at(int x, int y) const {
        const float fx = float(x) * inv_, fy = float(y) * inv_;
        // The grid has two more columns than w / cell, so every pixel has a right and a lower
        // neighbour to blend with. The min keeps ix + 1 and iy + 1 inside the grid even if the
        // product with inv_ rounds up.
        const int ix = std::min(int(fx), gw_ - 2), iy = std::min(int(fy), gh_ - 2);
        const float tx = fx - float(ix), ty = fy - float(iy);
        const float* r0 = &v_[size_t(iy) * size_t(gw_) + size_t(ix)];
        const float* r1 = r0 + gw_;
        return (r0[0] * (1 - tx) + r0[1] * tx) * (1 - ty) + (r1[0] * (1 - tx) + r1[1] * tx) * ty;
    }

  private:
    float inv_;
    int gw_, gh_;
    std::vector<float> v_;
};

uint32_t packRgb(float r, float g, float b) {
    // Clamping comes first because converting a negative float to unsigned is undefined. Adding
    // 0.5 rounds to nearest: 1 becomes 255.5 and is cut to 255.
    auto q = [](float v) { return uint32_t(clamp01(v) * 255.f + 0.5f); };
    return 0xff000000u | (q(r) << 16) | (q(g) << 8) | q(b);
}

// Darkens towards the corners; 1 in the middle of the upper table. Separable terms are
// tabulated once per picture.
class Vignette {
  public:
    Vignette(int w, int h, float strength) : strength_(strength), xs_(size_t(w)), ys_(size_t(h)) {
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) + 0.5f) / float(w) - 0.5f;
            xs_[size_t(x)] = dx * dx * 1.4f * 2.6f;
        }
        for (int y = 0; y < h; ++y) {
            // The brightest row sits 45% of the way down, so the bottom edge (0.55 away, term
            // 0.79) gets darker than the top edge (0.45 away, term 0.53).
            const float dy = (float(y) + 0.5f) / float(h) - 0.45f;
            ys_[size_t(y)] = dy * dy * 2.6f;
        }
    }
    float operator()(int x, int y) const {
        // The cap at 1 keeps the factor between 1 - strength and 1. In a top corner the terms add
        // up to about 1.44, so the darkening stops at full strength there.
        return 1.f - strength_ * std::min(1.f, xs_[size_t(x)] + ys_[size_t(y)]);
    }

  private:
    float strength_;
    std::vector<float> xs_, ys_;
};

// The brightness k multiplies the base colour by the vignette, the broad clouds, the nap and a
// per-pixel grain. Offsetting the seed for each layer keeps their patterns from lining up.
void felt(Image& img, Color base, uint32_t seed) {
    const int w = img.width(), h = img.height();
    const int cell = std::max(2, w / 135);
    const CoarseField cloud(w, h, cell, 6.f, seed, 4);
    // Nap: fine mottling a few pixels across at any size.
    const CoarseField fibres(w, h, std::max(1, w / 360), float(w) / 5.f, seed + 7, 1);
    const Noise grain(seed + 3);
    const Vignette vig(w, h, 0.5f);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = img.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const float v = vig(x, y);
            const float k = v * (0.9f + 0.12f * cloud.at(x, y) + 0.08f * fibres.at(x, y) +
                                 0.06f * (grain.hash(x, y) - 0.5f));
            // A touch of light in the middle lifts the colour, not just the brightness.
            const float l = clamp01((v - 0.55f) / 0.45f);
            // A smooth step from 0 at v = 0.55 to 0.05 at v = 1, so the outer parts get no lift
            // and no visible ring appears where it begins.
            const float lift = 0.05f * l * l * (3.f - 2.f * l);
            row[x] = packRgb(base.r * k + lift * 0.5f, base.g * k + lift, base.b * k + lift * 0.6f);
        }
    }
}

void wood(Image& img) {
    const int w = img.width(), h = img.height();
    const int cell = std::max(2, w / 180);
    // Fields stretched along the planks: long grain, narrow across.
    const CoarseField warp(w, h, cell, 1.6f, 41, 3, 5.f);
    const CoarseField streaks(w, h, std::max(1, w / 540), 24.f, 45, 2, 7.f);
    const CoarseField tone(w, h, cell, 1.5f, 43, 2);
    const Noise grain(47);
    const Noise plank(53);
    const int planks = 6;
    const float plankW = float(w) / float(planks);
    const Color dark = Color::hex(0x2a170d), light = Color::hex(0x6b4126);
    const Vignette vig(w, h, 0.6f);
    struct PlankLook {
        float offset, drift, tone;
    };
    std::vector<PlankLook> looks;
    for (int i = 0; i < planks; ++i) {
        // The second hash argument serves as a channel number, giving each plank three unrelated
        // values. Drift is divided by the height, so from top to bottom the grain's phase shifts
        // by at most 3 radians whatever the picture size.
        looks.push_back({plank.hash(i, 0) * 40.f, 3.f * plank.hash(i, 1) / float(h),
                         0.12f * (plank.hash(i, 2) - 0.5f)});
    }
    // The phase runs through 60 radians across the picture, about nine and a half rings over the
    // six planks before the warp bends them.
    const float grainScale = 60.f / float(w);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = img.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            // Vertical planks of differing tone, each with its own offset along the grain.
            const int pi = std::min(planks - 1, int(float(x) / plankW));
            const PlankLook& look = looks[size_t(pi)];
            const float px = (float(x) - float(pi) * plankW) / plankW;
            const float u = float(x) * grainScale + warp.at(x, y) * 16.f;
            const float ring = 0.5f + 0.5f * std::sin(u + look.offset + float(y) * look.drift);
            float t = 0.3f + 0.3f * ring * ring + 0.25f * tone.at(x, y) + 0.22f * streaks.at(x, y) +
                      look.tone;
            t += 0.03f * (grain.hash(x, y) - 0.5f);
            // Distance to the nearer plank edge in pixels, over a seam width of at least one
            // pixel. At a width of 1080 the seam is 2 px, so shading climbs from 0.55 at the joint
            // to full brightness 2 px away.
            const float seam =
                clamp01(std::min(px, 1.f - px) * plankW / std::max(1.f, float(w) / 540.f));
            const float v = vig(x, y) * (0.55f + 0.45f * seam);
            const float k = clamp01(t);
            row[x] = packRgb((dark.r + (light.r - dark.r) * k) * v,
                             (dark.g + (light.g - dark.g) * k) * v,
                             (dark.b + (light.b - dark.b) * k) * v);
        }
    }
}

void slate(Image& img) {
    const int w = img.width(), h = img.height();
    const int cell = std::max(2, w / 160);
    const CoarseField big(w, h, cell, 2.5f, 61, 5);
    const CoarseField veins(w, h, cell, 9.f, 67, 3);
    const Noise speck(71);
    const Color base = Color::hex(0x39424d);
    const Vignette vig(w, h, 0.6f);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = img.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            // Peaks at 1 where the noise crosses 0.5. The eighth power below narrows that to thin
            // lines: 0.9 already drops to 0.43.
            const float vein = 1.f - std::abs(veins.at(x, y) - 0.5f) * 2.f;
            const float k =
                vig(x, y) * (0.78f + 0.38f * big.at(x, y) +
                             0.08f * (vein * vein) * (vein * vein) * (vein * vein) * (vein * vein) +
                             0.07f * (speck.hash(x, y) - 0.5f));
            row[x] = packRgb(base.r * k, base.g * k, base.b * k * 1.04f);
        }
    }
}

void night(Image& img) {
    const int w = img.width(), h = img.height();
    const int cell = std::max(2, w / 120);
    const CoarseField haze(w, h, cell, 3.f, 83, 4);
    const Noise dither(89);
    const Vignette vig(w, h, 0.45f);
    const Color top = Color::hex(0x0b1230), mid = Color::hex(0x1c1f4d),
                bottom = Color::hex(0x2b1b43);
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h);
        // Two linear ramps that meet at mid, 55% of the way down; both give exactly mid there, so
        // there is no step in colour.
        const Color c = t < 0.55f ? Color{top.r + (mid.r - top.r) * t / 0.55f,
                                          top.g + (mid.g - top.g) * t / 0.55f,
                                          top.b + (mid.b - top.b) * t / 0.55f}
                                  : Color{mid.r + (bottom.r - mid.r) * (t - 0.55f) / 0.45f,
                                          mid.g + (bottom.g - mid.g) * (t - 0.55f) / 0.45f,
                                          mid.b + (bottom.b - mid.b) * (t - 0.55f) / 0.45f};
        uint32_t* row = img.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            // The dither is added outside the vignette product, so it stays equally strong in the
            // dark corners.
            const float k =
                vig(x, y) * (0.85f + 0.3f * haze.at(x, y)) + 0.012f * (dither.hash(x, y) - 0.5f);
            row[x] = packRgb(c.r * k, c.g * k, c.b * k * 1.05f);
        }
    }
    // Faint stars, more of them high up.
    pf::Painter p(img);
    // Positions are hashed from the star's number and then scaled, so star i sits at the same
    // relative place at every size; a larger picture only adds more stars.
    const Noise stars(97);
    // A 1080 x 2400 picture gets 288 + 20 = 308 stars; the added 20 keeps a small thumbnail from
    // looking empty.
    const int count = w * h / 9000 + 20;
    const float unit = float(w) / 1080.f;
    for (int i = 0; i < count; ++i) {
        const float sx = stars.hash(i, 1) * float(w);
        // The power pulls stars upwards: a hash of 0.5 lands a third of the way down.
        const float sy = std::pow(stars.hash(i, 2), 1.6f) * float(h);
        const float b = stars.hash(i, 3);
        const float r = (0.6f + 1.6f * b * b) * unit;
        p.fillCircle(sx, sy, r * 2.5f, Color(0.7f, 0.8f, 1.f, 0.05f + 0.08f * b));
        // The floor on the radius keeps stars visible in thumbnails: at a width of 240 even the
        // largest would be just under 0.5 px.
        p.fillCircle(sx, sy, std::max(0.5f, r), Color(0.9f, 0.93f, 1.f, 0.25f + 0.5f * b * b));
    }
}

}  // namespace

TableArt::TableArt(int screenWidthPx, int screenHeightPx) {
    for (int i = 0; i < Count; ++i) {
        backgrounds_.push_back(std::make_unique<pf::Sprite>(1, 1, nullptr));
        thumbnails_.push_back(std::make_unique<pf::Sprite>(1, 1, nullptr));
    }
    resize(screenWidthPx, screenHeightPx);
}

void TableArt::resize(int screenWidthPx, int screenHeightPx) {
    const int w = std::max(1, screenWidthPx), h = std::max(1, screenHeightPx);
    // Both stored sizes start at 0 and the requested ones are at least 1, so the constructor's
    // call always gets past this test. Later calls with an unchanged size do no work.
    if (w == w_ && h == h_) return;
    w_ = w;
    h_ = h;
    const int tw = kThumbnailWidth;
    // Thumbnails have a fixed width and take the screen's proportions: 1080 x 2400 gives 240 x
    // 533.
    const int th = std::max(1, int(std::lround(double(tw) * double(h) / double(w))));
    const pf::Vec2 centre{0.5f, 0.5f};
    for (int i = 0; i < Count; ++i) {
        // The sprites are repainted in place and not replaced, so references handed out earlier
        // stay valid. Painters capture the index and sizes by value, as they may run after resize
        // has returned. Dividing the height by 7.5 makes every background 7.5 units tall at any
        // resolution.
        backgrounds_[size_t(i)]->repaint(
            w, h, [i, w, h] { return paint(i, w, h); }, float(h) / 7.5f, centre);
        thumbnails_[size_t(i)]->repaint(
            tw, th, [i, th] { return paint(i, kThumbnailWidth, th); }, float(th) / 7.5f, centre);
    }
}

TableArt::~TableArt() = default;

int TableArt::count() const {
    return Count;
}

std::string TableArt::name(int index) const {
    return index >= 0 && index < Count ? kNames[size_t(index)] : "";
}

const pf::Sprite& TableArt::background(int index) const {
    return *backgrounds_[size_t(std::clamp(index, 0, Count - 1))];
}

const pf::Sprite& TableArt::thumbnail(int index) const {
    return *thumbnails_[size_t(std::clamp(index, 0, Count - 1))];
}

// The index is clamped and both sides are raised to at least 1. Night is the default case, so a
// table added to the enum without its own case would be painted as Night.
Image TableArt::paint(int index, int width, int height) {
    Image img(std::max(1, width), std::max(1, height));
    switch (std::clamp(index, 0, Count - 1)) {
        case GreenFelt:
            felt(img, Color::hex(0x1f7040), 11);
            break;
        case BlueFelt:
            felt(img, Color::hex(0x1c4f80), 13);
            break;
        case BurgundyFelt:
            felt(img, Color::hex(0x74202f), 17);
            break;
        case DarkWood:
            wood(img);
            break;
        case Slate:
            slate(img);
            break;
        default:
            night(img);
            break;
    }
    return img;
}

}  // namespace tf::art
