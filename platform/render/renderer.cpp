/*
 * Turns a scene into an ordered list of draw commands and puts them on the device. render()
 * collects into list_, compares it with last_, draws through submit() or submitDamage(), and then
 * swaps the two lists. hasLast_ means the output still shows last_, so whatever draws by another
 * route has to clear it, or the next comparison would leave stale pixels. renderHeld() is such a
 * route: it shows a kept texture until release().
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace pf {

namespace {

// Edges that merely touch do not overlap: a box ending at x = 10 and one starting there share no
// pixel.
bool overlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Rectangles that do not meet give a zero width or height, never a negative one.
IntRect intersect(const IntRect& a, const IntRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool same(const IntRect& a, const IntRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void Renderer::collect(Scene& scene, DrawList& list) {
    list.clear();
    const Camera* cam = scene.mainCamera();
    // Without an active camera the sprites are left out, but the draw sources below are still
    // collected.
    if (cam && cam->isActiveAndEnabled()) {
        items_.clear();
        auto& all = scene.spriteRenderers();
        for (uint32_t i = 0; i < all.size(); ++i) {
            SpriteRenderer* r = all[i];
            if (!r->visible()) continue;
            items_.push_back({r, r->sortingOrder(), r->node().position().z, i});
        }
        // Larger z is drawn first, so smaller z ends up in front. std::sort is not stable; the
        // index settles ties, so equal sprites cannot trade places between frames and flicker.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.index < b.index;
        });
        const float screenH = cam->screenSize().y;
        for (const Item& it : items_) {
            const SpriteRenderer& r = *it.renderer;
            Rect b = r.bounds();
            Vec3 lo = cam->worldToScreenPoint({b.x, b.y, 0.f});
            Vec3 hi = cam->worldToScreenPoint({b.x + b.w, b.y + b.h, 0.f});
            // Flips y: on a 600 pixel high screen, a sprite from y = 150 to 200 gets its top at
            // 400 and a height of 50.
            PixelRect dst{lo.x, screenH - hi.y, hi.x - lo.x, hi.y - lo.y};
            if (dst.w <= 0.f || dst.h <= 0.f) continue;
            Color tint = r.color() * r.material().color();
            list.setOwner(&r);
            list.addSprite(*r.sprite(), dst, tint);
            float nf = std::clamp(r.material().negativeFade(), 0.f, 1.f);
            if (nf > 0.f) {
                // The lit copy over the card, at the card's own opacity: a colour that dims
                // the card (cards that cannot move) does not dim its light.
                DrawCommand c = list.commands().back();
                c.highlight = true;
                // A tint alpha of 0.5 with nf = 0.4 lights at 0.2.
                c.tint = Color::white().withAlpha(tint.a * nf);
                list.add(c);
            }
        }
    }
    sources_ = scene.drawSources();
    // Insertion sort: stable, in place, no allocation (std::stable_sort takes a buffer).
    for (size_t i = 1; i < sources_.size(); ++i) {
        DrawSource* s = sources_[i];
        size_t j = i;
        for (; j > 0 && sources_[j - 1]->drawOrder() > s->drawOrder(); --j)
            sources_[j] = sources_[j - 1];
        sources_[j] = s;
    }
    // Sources follow the sprites in the list and so paint over them; drawOrder() ranks them only
    // among themselves.
    for (DrawSource* s : sources_) {
        list.setOwner(s);
        s->collect(list);
    }
}

bool Renderer::render(Scene& scene, bool force) {
    collect(scene, list_);
    const Camera* cam = scene.mainCamera();
    const Color clear = cam ? cam->background() : Color::black();
    RenderDevice& d = *device_;
    const int w = d.width(), h = d.height();
    // A new background or output size can alter pixels that no command covers, so the lists alone
    // cannot tell what changed.
    const bool comparable = hasLast_ && clear == lastClear_ && w == lastWidth_ && h == lastHeight_;
    if (comparable) {
        damage_.compute(last_, list_, w, h);
        if (damage_.empty() && !force) {
            ++skipped_;
            return false;
        }
    }
    if (!comparable || force || !partial_ || !d.keepsFrame()) damage_.setFull(w, h);
    if (damage_.full()) {
        submit(list_, clear);
    } else {
        submitDamage(list_, clear);
    }
    // Swapping keeps the drawn list for the next comparison and hands the older one's storage to
    // collect(), which clears it first.
    std::swap(last_, list_);
    lastClear_ = clear;
    lastWidth_ = w;
    lastHeight_ = h;
    hasLast_ = true;
    return true;
}

void Renderer::submit(const DrawList& list, Color clear) {
    RenderDevice& d = *device_;
    d.beginFrame(clear);
    int clip = -1;
    for (const DrawCommand& c : list.commands()) {
        if (c.clip != clip) {
            clip = c.clip;
            d.setClip(clip >= 0 ? &list.clips()[size_t(clip)] : nullptr);
        }
        if (!c.sprite) {
            d.fillRect(c.dst, c.tint);
            continue;
        }
        uint32_t tex = c.highlight ? c.sprite->highlightTexture(d) : c.sprite->texture(d);
        // A texture of 0 means creation failed; that command is skipped and the rest of the frame
        // still draws.
        if (tex) d.draw(tex, c.src, c.dst, c.tint);
    }
    if (clip != -1) d.setClip(nullptr);
    d.present();
    ++presented_;
}

// Replays, for each damaged rectangle, the commands that touch it in list order over a cleared
// background, so that translucent layers blend as in a whole frame. damage_ must have been
// computed from this same list, because bounds(i) is matched to command i.
void Renderer::submitDamage(const DrawList& list, Color clear) {
    RenderDevice& d = *device_;
    d.beginPartialFrame();
    const auto& commands = list.commands();
    for (const IntRect& area : damage_.rects()) {
        d.setClip(&area);
        d.clearRect(area, clear);
        IntRect clip = area;
        for (size_t i = 0; i < commands.size(); ++i) {
            const IntRect& b = damage_.bounds(i);
            if (b.w <= 0 || !overlap(b, area)) continue;
            const DrawCommand& c = commands[i];
            // The command's own clip is narrowed to the area, or it would blend a second time over
            // pixels that were not cleared.
            const IntRect want = c.clip >= 0 ? intersect(list.clips()[size_t(c.clip)], area) : area;
            if (want.w <= 0 || want.h <= 0) continue;
            if (!same(want, clip)) {
                clip = want;
                d.setClip(&clip);
            }
            if (!c.sprite) {
                d.fillRect(c.dst, c.tint);
                continue;
            }
            uint32_t tex = c.highlight ? c.sprite->highlightTexture(d) : c.sprite->texture(d);
            if (tex) d.draw(tex, c.src, c.dst, c.tint);
        }
    }
    d.setClip(nullptr);
    d.presentRects(damage_.rects().data(), damage_.rects().size());
    ++presented_;
}

bool Renderer::renderHeld(Scene& scene) {
    RenderDevice& d = *device_;
    const int w = d.width(), h = d.height();
    if (!held_) {
        render(scene, true);
        const Image picture = d.readPixels();
        // If this yields 0, nothing is held and the next call draws the scene again.
        held_ = d.createTexture(picture);
        heldW_ = picture.width();
        heldH_ = picture.height();
        shownW_ = w;
        shownH_ = h;
        return true;
    }
    if (w == shownW_ && h == shownH_) return false;
    d.beginPartialFrame();  // the picture covers every pixel
    d.draw(held_, {0, 0, heldW_, heldH_}, {0.f, 0.f, float(w), float(h)}, Color::white());
    d.present();
    ++presented_;
    shownW_ = w;
    shownH_ = h;
    hasLast_ = false;  // the output no longer shows the last list
    return true;
}

// Must run while the device is still alive. A repeated call destroys nothing, as held_ is already
// 0.
void Renderer::release() {
    if (held_) device_->destroyTexture(held_);
    held_ = 0;
    hasLast_ = false;
}

}  // namespace pf
