#include "platform/ui/button.h"

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"

namespace pf {

bool Button::isInteractableNow() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInteraction(node());
}

void Button::click() {
    // A listener may rebind the button (or close the window holding it): run a snapshot.
    auto snapshot = listeners_;
    for (auto& f : snapshot) {
        if (f) f();
    }
}

void Button::pointerDown() {
    if (!isInteractableNow()) return;
    pressed_ = true;
    inside_ = true;
}

void Button::pointerUp(bool inside) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    inside_ = false;
    if (wasPressed && inside && isInteractableNow()) click();
}

void Button::onDisable() {
    pressed_ = false;
    inside_ = false;
}

}  // namespace pf
