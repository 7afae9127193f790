#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/render/painter.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite.h"

namespace pf {

namespace {

// White rounded squares with borders = radius, one per radius in output pixels, drawn
// nine-sliced and tinted: any size of rounded rect from one small texture.
const Sprite& roundedSprite(int radius) {
    // Make sure the device registry outlives this cache: sprites release their textures
    // through it when the cache is destroyed at exit.
    static const bool registryFirst = (RenderDevice::bySerial(0), true);
    (void)registryFirst;
    static std::map<int, std::unique_ptr<Sprite>> cache;
    auto& slot = cache[radius];
    if (!slot) {
        const int side = 2 * radius + 2;
        Image img(side, side);
        Painter p(img);
        p.fillRoundedRect(0.f, 0.f, float(side), float(side), float(radius), Color::white());
        const float r = float(radius);
        slot =
            std::make_unique<Sprite>(std::move(img), 100.f, Vec2{0.5f, 0.5f}, Borders{r, r, r, r});
    }
    return *slot;
}

// Slices that share a fractional edge leave a faint seam on some devices: the slices are made
// in a scratch list and copied over with every edge on a whole pixel, so neighbours touch.
void addSnapped(DrawList& list, const DrawList& scratch) {
    for (DrawCommand c : scratch.commands()) {
        const float x0 = std::round(c.dst.x), y0 = std::round(c.dst.y);
        const float x1 = std::round(c.dst.x + c.dst.w), y1 = std::round(c.dst.y + c.dst.h);
        c.dst = {x0, y0, x1 - x0, y1 - y0};
        if (c.dst.w > 0.f && c.dst.h > 0.f) list.add(c);
    }
}

DrawList& scratchList() {
    static DrawList scratch;  // main thread only; keeps its capacity between draws
    scratch.clear();
    return scratch;
}

}  // namespace

void UIImage::draw(DrawList& list, const UIDrawContext& ctx) {
    const Color tint = finalColor(ctx);
    if (tint.a <= 0.f) return;
    PixelRect dst = pixelRect(ctx);
    if (dst.w <= 0.f || dst.h <= 0.f) return;
    const size_t first = list.commands().size();
    DrawList& slices = scratchList();
    if (sprite_) {
        if (preserveAspect_ && sprite_->width() > 0 && sprite_->height() > 0) {
            const float aspect = float(sprite_->width()) / float(sprite_->height());
            if (dst.w / dst.h > aspect) {
                float w = dst.h * aspect;
                dst.x += (dst.w - w) * 0.5f;
                dst.w = w;
            } else {
                float h = dst.w / aspect;
                dst.y += (dst.h - h) * 0.5f;
                dst.h = h;
            }
        }
        // One sprite pixel is 100 / pixelsPerUnit canvas units, so borders keep their size in
        // canvas units at any screen size; art painted for the screen uses a larger ppu.
        const float ppu = sprite_->pixelsPerUnit() > 0.f ? sprite_->pixelsPerUnit() : 100.f;
        const float borderScale = ctx.canvasScale * ctx.zoom * (100.f / ppu);
        slices.addSprite(*sprite_, dst, tint, ctx.clip, borderScale);
    } else if (radius_ > 0.f) {
        float r = radius_ * ctx.canvasScale * ctx.zoom;
        r = std::min(r, std::min(dst.w, dst.h) * 0.5f);
        const int key = std::max(1, int(std::lround(r)));
        slices.addSprite(roundedSprite(key), dst, tint, ctx.clip, 1.f);
    } else {
        slices.addFill(dst, tint, ctx.clip);
    }
    addSnapped(list, slices);
    addNegative(list, first);
}

}  // namespace pf
