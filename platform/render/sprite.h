#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace pf {

class RenderDevice;

// Nine-slice borders in pixels (left, bottom, right, top), for user-interface images.
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// Pixels plus how they map onto the scene: pixels per world unit and the pivot. The pixels may
// be painted lazily, the first time anything needs them (for artwork that may never be shown).
// The GPU texture and the cached highlighted copy are made on first draw and kept; a lazily
// painted picture then lets its pixels go (the device holds them) and paints them again if
// anything asks for them later.
class Sprite {
  public:
    Sprite(Image image, float pixelsPerUnit = 100.f, Vec2 pivot = {0.5f, 0.5f},
           Borders border = {});
    // Lazy: `paint` is called once, when the pixels are first needed; it must return a
    // width x height image.
    Sprite(int width, int height, std::function<Image()> paint, float pixelsPerUnit = 100.f,
           Vec2 pivot = {0.5f, 0.5f}, Borders border = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return ppu_; }
    Vec2 pivot() const { return pivot_; }
    const Borders& border() const { return border_; }
    // Size in world units at scale 1.
    Vec2 size() const { return {width_ / ppu_, height_ / ppu_}; }

    const Image& image() const;  // paints a lazy sprite
    // Whether the pixels were ever painted.
    bool painted() const { return everPainted_; }
    // Replaces the pixels (same or new size); the texture is re-uploaded at the next draw.
    void setImage(Image image);
    // The same, drawn in place: the pixels become width x height of `fill`, in the storage they
    // had, for the caller to paint before the next draw.
    Image& replacePixels(int width, int height, uint32_t fill = 0);
    // Bumps whenever the pixels change; part of a frame's signature.
    uint32_t revision() const { return revision_; }

    // Whether every pixel of a nine-slice part (0..8, rows from the top) is the same, and which.
    bool uniformSlice(int index, uint32_t& pixel) const;

    // Texture handles for a device (0 = none yet). Used by the renderer.
    uint32_t texture(RenderDevice& device) const;
    uint32_t highlightTexture(RenderDevice& device) const;
    void releaseTextures();

  private:
    void releasePaintedPixels() const;

    uint64_t id_;
    int width_;
    int height_;
    float ppu_;
    Vec2 pivot_;
    Borders border_;
    mutable Image image_;
    mutable std::function<Image()> paint_;
    mutable bool painted_ = false;
    mutable bool everPainted_ = false;
    uint32_t revision_ = 0;
    mutable uint64_t device_ = 0;  // serial of the device the textures belong to
    mutable uint32_t texture_ = 0;
    mutable uint32_t textureRevision_ = 0;
    mutable uint32_t highlight_ = 0;
    // Per nine-slice part: -2 not known yet, -1 mixed, else the pixel (for `slicesRevision_`).
    mutable std::array<int64_t, 9> slices_{};
    mutable uint32_t slicesRevision_ = ~0u;
    mutable uint32_t highlightRevision_ = 0;
};

}  // namespace pf
