/*
 * Shared geometry and colour for what a canvas draws: world rects become output pixels by applying
 * the context's zoom and offset, then flipping y.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/canvas.h"

namespace pf {

void Graphic::onAttach() {
    node().makeRect();
}

bool Graphic::contains(Vec2 screen) const {
    return node().worldRect().contains(screen);
}

PixelRect Graphic::pixelRect(const UIDrawContext& ctx) const {
    Rect r = node().worldRect();
    float x = r.x * ctx.zoom + ctx.offset.x;
    float y = r.y * ctx.zoom + ctx.offset.y;
    float w = r.w * ctx.zoom, h = r.h * ctx.zoom;
    // The rect's top edge becomes its origin: height 1920, y 100 and h 50 give 1770.
    return {x, ctx.screenHeight - (y + h), w, h};
}

Color Graphic::finalColor(const UIDrawContext& ctx) const {
    Color c = color_ * material_.color();
    c.a *= ctx.alpha;
    return c;
}

float Graphic::canvasScale() const {
    for (const Node* n = &node(); n; n = n->parent()) {
        if (const Canvas* c = n->get<Canvas>()) return c->scaleFactor();
    }
    return 1.f;
}

void Graphic::addNegative(DrawList& list, size_t first) const {
    float nf = std::clamp(material_.negativeFade(), 0.f, 1.f);
    if (nf <= 0.f) return;
    // The end is fixed before adding, as each copy lands in the same list and would otherwise be
    // copied in turn.
    const size_t end = list.commands().size();
    for (size_t i = first; i < end; ++i) {
        DrawCommand c = list.commands()[i];
        if (c.sprite) {
            c.highlight = true;
        } else {
            c.tint = Image::warmLight(c.tint);
        }
        c.tint.a *= nf;
        list.add(c);
    }
}

}  // namespace pf
