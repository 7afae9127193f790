#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace pf {

// Pixel rectangle on the output, origin at the top-left corner, y down (the devices' native
// orientation). The renderer converts from the scene's y-up coordinates.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where frames go: a window with its GPU renderer, or an offscreen surface drawn by the
// software renderer. Textures are made from images and drawn tinted; colour tint multiplies
// (alpha included), blending is ordinary alpha blending.
class RenderDevice {
  public:
    RenderDevice();
    virtual ~RenderDevice();
    // Unique for the process's lifetime, so that textures cached for a device that is gone are
    // never mistaken for textures of a new one at the same address.
    uint64_t serial() const { return serial_; }
    // The live device with this serial, or nullptr once it is gone.
    static RenderDevice* bySerial(uint64_t serial);

    virtual int width() const = 0;  // output size in pixels
    virtual int height() const = 0;

    virtual uint32_t createTexture(const Image& image) = 0;  // 0 on failure
    virtual void updateTexture(uint32_t texture, const Image& image) = 0;
    virtual void destroyTexture(uint32_t texture) = 0;

    // Whether the output keeps its pixels from one frame to the next, so that a frame may
    // redraw only the parts that changed.
    virtual bool keepsFrame() const { return false; }

    virtual void beginFrame(Color clear) = 0;
    // Starts a frame that draws over the last one (only where keepsFrame()).
    virtual void beginPartialFrame() = 0;
    // Replaces the pixels of `r` (within the clip) with `color`, without blending.
    virtual void clearRect(const IntRect& r, Color color) = 0;
    // Draws the `src` part (pixels) of a texture into `dst`. updateTexture accepts a new size.
    virtual void draw(uint32_t texture, const IntRect& src, const PixelRect& dst, Color tint) = 0;
    virtual void fillRect(const PixelRect& dst, Color color) = 0;
    // Limits drawing to `clip` until cleared (nullptr).
    virtual void setClip(const IntRect* clip) = 0;
    virtual void present() = 0;
    // Presents the frame where only `rects` changed: just those parts where the output can.
    virtual void presentRects(const IntRect* /*rects*/, size_t /*count*/) { present(); }
    // The last frame drawn (after present, or the frame in progress).
    virtual Image readPixels() = 0;

  private:
    uint64_t serial_;
};

// Turns text into white-on-transparent pixels (tinted when drawn). Fonts are picked by style.
enum class FontStyle { Regular, Bold, Black, Condensed, Serif, SerifBold, Mono };

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // Renders one line of UTF-8 text at `pixelSize` (the font's em height in pixels).
    virtual Image render(std::string_view utf8, FontStyle style, float pixelSize) = 0;
    // The same into `out`, whose storage a rasterizer may reuse.
    virtual void renderInto(Image& out, std::string_view utf8, FontStyle style, float pixelSize) {
        out = render(utf8, style, pixelSize);
    }
    // Width and height in pixels that render() would produce.
    virtual Vec2 measure(std::string_view utf8, FontStyle style, float pixelSize) = 0;
    // Distance from the top of a rendered line to its baseline.
    virtual float ascent(FontStyle style, float pixelSize) = 0;
};

}  // namespace pf
