/*
 * Scrolls a content node inside a viewport by dragging, by a glide after release and by the mouse
 * wheel. All three go through moveContent(), which shifts the content, lets clamp() pull it back
 * inside its limits and returns the distance really covered. drag() turns that distance into
 * velocity_, and update() spends it frame by frame until it fades out or an edge stops it. Content
 * and viewport are compared as world rects.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace pf {

namespace {
// Fraction of the glide speed left after one second.
constexpr float kDecelerationRate = 0.135f;
constexpr float kStopSpeed = 1.f;  // pixels per second
}  // namespace

const Node* ScrollView::view() const {
    return viewport_ ? viewport_ : &node();
}

Vec2 ScrollView::moveContent(Vec2 world) {
    if (!content_) return {};
    if (!vertical_) world.y = 0.f;
    if (!horizontal_) world.x = 0.f;
    if (world == Vec2{}) return {};
    Vec3 before = content_->position();
    content_->setPosition(before + Vec3(world, 0.f));
    clamp();
    return (content_->position() - before).xy();
}

Vec2 ScrollView::clamp() {
    if (!content_) return {};
    Rect c = content_->worldRect();
    Rect v = view()->worldRect();
    Vec2 d{};
    // The content's top edge ranges from the viewport's top to as far up as its extra height
    // allows; its left edge likewise leftwards.
    float top = c.y + c.h, vtop = v.y + v.h;
    // With a viewport 100 high at y 0 and content 300 high, the top edge may lie from 100 to 300,
    // so a top at 80 gives d.y = 20. Content shorter than the viewport gets topMax = vtop and
    // stays pinned to the top.
    float topMax = vtop + std::max(0.f, c.h - v.h);
    d.y = std::clamp(top, vtop, topMax) - top;
    float leftMin = v.x - std::max(0.f, c.w - v.w);
    if (horizontal_) d.x = std::clamp(c.x, leftMin, v.x) - c.x;
    if (!vertical_ && !horizontal_) return {};
    if (!vertical_) d.y = 0.f;
    if (d != Vec2{}) content_->setPosition(content_->position() + Vec3(d, 0.f));
    return d;
}

float ScrollView::verticalNormalizedPosition() const {
    if (!content_) return 1.f;
    Rect c = content_->worldRect();
    Rect v = view()->worldRect();
    float range = c.h - v.h;
    if (range <= 0.f) return 1.f;
    return std::clamp((v.y - c.y) / range, 0.f, 1.f);
}

void ScrollView::setVerticalNormalizedPosition(float value) {
    if (!content_) return;
    velocity_ = {};
    Rect c = content_->worldRect();
    Rect v = view()->worldRect();
    float range = std::max(0.f, c.h - v.h);
    // Inverse of verticalNormalizedPosition(): for content 300 high in a viewport 100 high at y 0,
    // a value of 0.5 puts the content's bottom at -100.
    float bottom = v.y - std::clamp(value, 0.f, 1.f) * range;
    content_->setPosition(content_->position() + Vec3(0.f, bottom - c.y, 0.f));
    clamp();
}

void ScrollView::beginDrag(Vec2 screen) {
    dragging_ = true;
    last_ = screen;
    velocity_ = {};
}

void ScrollView::drag(Vec2 screen) {
    if (!dragging_) return;
    Vec2 moved = moveContent(screen - last_);
    last_ = screen;
    const float dt = scene().time().unscaledDeltaTime();
    if (dt > 0.f) {
        // Smoothed, so that one uneven frame does not decide the glide.
        Vec2 now = moved / dt;
        // `moved` is what the clamp let through, so pulling against an edge builds up no speed.
        velocity_ = lerp(velocity_, now, 0.5f);
    }
}

void ScrollView::endDrag(Vec2 screen) {
    if (!dragging_) return;
    // Another drag() at an unchanged point would average in a zero and halve the release speed.
    if (screen != last_) drag(screen);
    dragging_ = false;
}

bool ScrollView::underPointer() const {
    const EventSystem* es = EventSystem::current(scene());
    const Graphic* hit = es ? es->raycast(scene().input().mousePosition()) : nullptr;
    for (const Node* n = hit ? &hit->node() : nullptr; n; n = n->parent()) {
        if (n == &node() || n == viewport_) return true;
    }
    return false;
}

void ScrollView::wheel(Vec2 steps) {
    float scale = 1.f;
    for (const Node* n = &node(); n; n = n->parent()) {
        // The loop runs on to the root, so the outermost canvas decides the scale.
        if (const Canvas* c = n->get<Canvas>()) scale = c->scaleFactor();
    }
    velocity_ = {};
    // A step up shows what lies above: the content goes down.
    moveContent(Vec2{steps.x, -steps.y} * (kWheelStep * scale));
}

void ScrollView::update() {
    if (!content_) return;
    const Vec2 steps = scene().input().mouseScrollDelta();
    if (steps != Vec2{} && !dragging_ && underPointer()) wheel(steps);
    if (dragging_ || velocity_ == Vec2{}) {
        // Content may have grown or shrunk under us.
        clamp();
        return;
    }
    scene().requestFrameIn(0.0);
    const float dt = scene().time().unscaledDeltaTime();
    Vec2 wanted = velocity_ * dt;
    Vec2 moved = moveContent(wanted);
    // Stop at an edge rather than pressing against it.
    if (std::abs(moved.x - wanted.x) > 0.01f) velocity_.x = 0.f;
    if (std::abs(moved.y - wanted.y) > 0.01f) velocity_.y = 0.f;
    // The power of dt makes the decay independent of the frame rate: 1000 pixels per second fall
    // to about 367 after half a second, in one step or in many.
    velocity_ = velocity_ * std::pow(kDecelerationRate, dt);
    // The decay only approaches zero; without this cut-off update() would go on requesting frames
    // for an invisible glide.
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace pf
