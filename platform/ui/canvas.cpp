/*
 * Fits a user-interface tree to the screen and walks it to emit draw commands. The canvas joins
 * the scene's draw sources when attached; layout keeps its root sized, scaled and centred, and
 * collect lays out once more before visit descends the nodes. Alpha, zoom, offset and clip travel
 * down in a context passed by value, so siblings never see each other's changes, while the stack
 * of clip nodes is shared by the walk and trimmed as each node is left.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_view.h"

namespace pf {

Canvas::~Canvas() {
    std::erase(scene().drawSources(), static_cast<DrawSource*>(this));
}

void Canvas::onAttach() {
    node().makeRect();
    scene().drawSources().push_back(this);
    layout();
}

void Canvas::awake() {
    layout();
}

void Canvas::update() {
    layout();
}

void Canvas::setReferenceResolution(Vec2 r) {
    reference_ = r;
    layout();
}

// The smaller ratio keeps the whole reference area visible: 1080x1920 on a 540x1920 screen gives
// min(0.5, 1) = 0.5, so size() is 1080x3840. A reference or screen without area yields 1, which
// keeps size() from dividing by zero.
float Canvas::scaleFactor() const {
    Vec2 screen = scene().ctx().screenSize;
    if (reference_.x <= 0.f || reference_.y <= 0.f) return 1.f;
    float s = std::min(screen.x / reference_.x, screen.y / reference_.y);
    return s > 0.f ? s : 1.f;
}

Vec2 Canvas::size() const {
    return scene().ctx().screenSize / scaleFactor();
}

void Canvas::layout() {
    Node& n = node();
    const Vec2 screen = scene().ctx().screenSize;
    const float s = scaleFactor();
    // Every setter below is a no-op when nothing changed, so a steady frame costs nothing.
    if (n.pivot() != Vec2{0.5f, 0.5f}) n.setPivot({0.5f, 0.5f});
    n.setSizeDelta(screen / s);
    n.setLocalScale({s, s, 1.f});
    Vec3 p = n.position();
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, p.z};
    if (p != centre) n.setPosition(centre);
}

void Canvas::forceUpdateCanvases(Scene& scene) {
    for (DrawSource* s : scene.drawSources()) {
        if (auto* c = dynamic_cast<Canvas*>(s)) c->layout();
    }
}

const Node* Canvas::clipNodeOf(const Node& node) {
    for (auto& c : node.components()) {
        if (auto* sv = dynamic_cast<const ScrollView*>(c.get()); sv && sv->enabled()) {
            return sv->viewport() ? sv->viewport() : &node;
        }
    }
    return nullptr;
}

namespace {

// Rounds the edges, not the size, so rects that touch stay touching: x 0.4 with width 10.2 spans 0
// to 11, and a neighbour starting at 10.6 starts at 11.
IntRect toIntRect(const PixelRect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

IntRect intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void Canvas::collect(DrawList& list) {
    if (!isActiveAndEnabled()) return;
    layout();
    UIDrawContext ctx;
    ctx.screenHeight = scene().ctx().screenSize.y;
    ctx.canvasScale = scaleFactor();
    viewports_.clear();
    visit(node(), ctx, list);
}

void Canvas::visit(const Node& node, UIDrawContext ctx, DrawList& list) {
    if (!node.activeSelf()) return;
    const size_t pushed = viewports_.size();
    for (auto& comp : node.components()) {
        Component* c = comp.get();
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (g->enabled()) ctx.alpha *= g->alpha();
        } else if (auto* b = dynamic_cast<Button*>(c)) {
            if (b->showsPressed()) {
                // Shrink around the button's centre, composed with any zoom already in force.
                constexpr float kPressed = 0.95f;
                Vec2 centre = node.worldRect().center();
                // Keeps the centre fixed: at zoom 1 and offset 0, a centre x of 200 adds 10, and
                // 200 * 0.95 + 10 is 200 again.
                ctx.offset = ctx.offset + centre * ((1.f - kPressed) * ctx.zoom);
                ctx.zoom *= kPressed;
            }
        } else if (c != this && dynamic_cast<Canvas*>(c)) {
            viewports_.resize(pushed);
            return;  // a nested canvas draws itself
        }
    }
    // A scroll view's viewport may lie deeper in the tree, so it is only noted here and clips once
    // the walk reaches that node.
    if (const Node* clip = clipNodeOf(node)) viewports_.push_back(clip);
    if (ctx.alpha > 0.f) {
        if (std::find(viewports_.begin(), viewports_.end(), &node) != viewports_.end()) {
            Rect r = node.worldRect();
            float x = r.x * ctx.zoom + ctx.offset.x, y = r.y * ctx.zoom + ctx.offset.y;
            float w = r.w * ctx.zoom, h = r.h * ctx.zoom;
            IntRect clip = toIntRect({x, ctx.screenHeight - (y + h), w, h});
            if (ctx.clip >= 0) clip = intersect(clip, list.clips()[size_t(ctx.clip)]);
            // -1 means no clip yet, a value from 0 up indexes the list's clips, and -2 marks an
            // empty one, which skips this node's graphics and its whole subtree.
            ctx.clip = (clip.w > 0 && clip.h > 0) ? list.addClip(clip) : -2;
        }
        if (ctx.clip != -2) {
            for (auto& comp : node.components()) {
                if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) {
                    list.setOwner(g);
                    g->draw(list, ctx);
                }
            }
            for (const Node* child : node.children()) visit(*child, ctx, list);
        }
    }
    viewports_.resize(pushed);
}

}  // namespace pf
