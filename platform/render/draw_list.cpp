/*
 * Turns drawing requests into a flat, ordered list of commands and hashes that list. addSprite and
 * addFill both end in add, which stamps each command with the current owner, a running part number
 * and the sprite's id and revision. A bordered sprite becomes up to nine commands, one per visible
 * slice, where stretched slices of one colour turn into fills. Clips live in their own array and
 * commands refer to them by index, so clear drops both together.
 */
#include "platform/render/draw_list.h"

#include <cmath>
#include <cstring>

#include "platform/render/sprite.h"

namespace pf {

namespace {
inline uint64_t mix(uint64_t h, uint64_t v) {
    // The shifts of h make the result depend on order: the same commands in another order hash
    // differently, as they should, because later ones cover earlier ones.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
inline uint64_t bits(float f) {
    uint32_t u;
    // Hashes the exact bit pattern, so even the smallest change of a position or tint counts;
    // memcpy avoids the undefined behaviour of a pointer cast.
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void DrawList::clear() {
    commands_.clear();
    clips_.clear();
    owner_ = nullptr;
    part_ = 0;
}

void DrawList::add(const DrawCommand& c) {
    commands_.push_back(c);
    DrawCommand& d = commands_.back();
    // These four fields overwrite whatever the caller put in c. The id and revision are copied
    // here because a later comparison may not touch the sprite pointer.
    d.owner = owner_;
    d.part = part_++;
    d.spriteId = c.sprite ? c.sprite->id() : 0;
    d.revision = c.sprite ? c.sprite->revision() : 0;
}

void DrawList::addFill(const PixelRect& dst, Color color, int clip) {
    DrawCommand c;
    c.dst = dst;
    c.tint = color;
    c.clip = clip;
    add(c);
}

int DrawList::addClip(const IntRect& clip) {
    clips_.push_back(clip);
    return static_cast<int>(clips_.size()) - 1;
}

void DrawList::addSprite(const Sprite& sprite, const PixelRect& dst, Color tint, int clip,
                         float borderScale) {
    const Borders& b = sprite.border();
    DrawCommand c;
    c.sprite = &sprite;
    c.tint = tint;
    c.clip = clip;
    if (!b.any()) {
        c.src = {0, 0, sprite.width(), sprite.height()};
        c.dst = dst;
        // Within a pixel of its own size a picture is drawn at its own size, about the same
        // centre: copied, not resampled, it stays crisp and costs less.
        const float sw = float(sprite.width()), sh = float(sprite.height());
        if ((dst.w != sw || dst.h != sh) && std::abs(dst.w - sw) < 1.f &&
            std::abs(dst.h - sh) < 1.f) {
            c.dst = {dst.x + (dst.w - sw) * 0.5f, dst.y + (dst.h - sh) * 0.5f, sw, sh};
        }
        add(c);
        return;
    }
    // Nine slices: source columns and rows in sprite pixels (y down), destination likewise.
    int sw = sprite.width(), sh = sprite.height();
    // Slice edges: a sprite 30 wide with side borders of 8 gives 0, 8, 22, 30. Borders that meet
    // or overlap leave a middle of zero or negative size, which the loop skips.
    int sx[4] = {0, int(b.left), sw - int(b.right), sw};
    int sy[4] = {0, int(b.top), sh - int(b.bottom), sh};
    float l = b.left * borderScale, r = b.right * borderScale;
    float t = b.top * borderScale, bo = b.bottom * borderScale;
    // Shrink the borders proportionally when the target is smaller than they are.
    if (l + r > dst.w && l + r > 0) {
        // With both side borders 10 and a target 10 wide, k is 0.5: each becomes 5 and the middle
        // column vanishes.
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > dst.h && t + bo > 0) {
        float k = dst.h / (t + bo);
        t *= k;
        bo *= k;
    }
    float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int w = sx[col + 1] - sx[col], h = sy[row + 1] - sy[row];
            float dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) continue;
            // A stretched part of one colour (a panel's middle, its straight edges) is a fill.
            uint32_t px = 0;
            if ((int(dw) != w || int(dh) != h) && sprite.uniformSlice(row * 3 + col, px)) {
                if (Image::alpha(px) == 0) continue;
                DrawCommand f;
                f.dst = {dx[col], dy[row], dw, dh};
                f.tint = Color::bytes(Image::red(px), Image::green(px), Image::blue(px),
                                      Image::alpha(px)) *
                         tint;
                f.clip = clip;
                add(f);
                continue;
            }
            c.src = {sx[col], sy[row], w, h};
            c.dst = {dx[col], dy[row], dw, dh};
            add(c);
        }
    }
}

uint64_t DrawList::signature() const {
    uint64_t h = 0x84222325cbf29ce4ull;
    h = mix(h, commands_.size());
    for (const DrawCommand& c : commands_) {
        h = mix(h, c.spriteId);
        h = mix(h, c.revision);
        h = mix(h, (uint64_t(uint32_t(c.src.x)) << 32) | uint32_t(c.src.y));
        h = mix(h, (uint64_t(uint32_t(c.src.w)) << 32) | uint32_t(c.src.h));
        h = mix(h, (bits(c.dst.x) << 32) | bits(c.dst.y));
        h = mix(h, (bits(c.dst.w) << 32) | bits(c.dst.h));
        h = mix(h, (bits(c.tint.r) << 32) | bits(c.tint.g));
        h = mix(h, (bits(c.tint.b) << 32) | bits(c.tint.a));
        // The owner and part are left out on purpose of appearance: who drew a command does not
        // change its pixels. The clip index alone says nothing about the rectangle, hence the
        // second loop.
        h = mix(h, (uint64_t(c.highlight) << 32) | uint32_t(c.clip));
    }
    for (const IntRect& r : clips_) {
        h = mix(h, (uint64_t(uint32_t(r.x)) << 32) | uint32_t(r.y));
        h = mix(h, (uint64_t(uint32_t(r.w)) << 32) | uint32_t(r.h));
    }
    return h;
}

}  // namespace pf
