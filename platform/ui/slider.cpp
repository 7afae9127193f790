/*
 * Maps the pointer's x on the rect to a value from 0 to 1 and moves the fill and handle anchors
 * with it. Press, drag and release all go through setFromScreen() to setValue(); only an accepted
 * press sets held_, and without it drags and releases are ignored.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"

namespace pf {

void Slider::setValue(float v, bool notify) {
    v = std::clamp(v, 0.f, 1.f);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    if (!notify) return;
    // A copy is walked because a callback may add another one and reallocate changed_.
    auto snapshot = changed_;
    for (auto& f : snapshot) {
        if (f) f(value_);
    }
}

bool Slider::isInteractableNow() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(node());
}

void Slider::pointerDown(Vec2 screen) {
    if (!isInteractableNow()) return;
    held_ = true;
    setFromScreen(screen);
}

void Slider::pointerDrag(Vec2 screen) {
    if (held_) setFromScreen(screen);
}

void Slider::pointerUp(Vec2 screen) {
    if (!held_) return;
    setFromScreen(screen);
    held_ = false;
    auto snapshot = released_;
    for (auto& f : snapshot) {
        if (f) f();
    }
}

void Slider::setFromScreen(Vec2 screen) {
    Rect r = node().worldRect();
    if (r.w <= 0.f) return;
    setValue((screen.x - r.x) / r.w);
}

void Slider::refreshVisuals() {
    if (fill_) fill_->setAnchors(fill_->anchorMin(), {value_, fill_->anchorMax().y});
    if (handle_) {
        handle_->setAnchors({value_, handle_->anchorMin().y}, {value_, handle_->anchorMax().y});
    }
}

}  // namespace pf
