#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace pf {

class Graphic;

// Clicked when the pointer goes down and up again on it (it may wander in between, as long as
// it ends on the button). Shrinks slightly while pressed with the pointer on it; only its
// drawing shrinks, the node's scale stays the tweens'.
class Button : public Component {
  public:
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Whether the pointer could press it now: interactable, active, and no canvas group above
    // it forbids interaction.
    bool isInteractableNow() const;
    // Runs the listeners (as a click does).
    void click();

    // Event-system hooks.
    void pointerDown();
    // The pressed pointer moved on (inside) or off the button.
    void pointerMove(bool inside) { inside_ = inside; }
    void pointerUp(bool inside);
    bool pressed() const { return pressed_; }
    // Whether it is drawn pressed now.
    bool showsPressed() const { return pressed_ && inside_; }

    void onDisable() override;

  private:
    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace pf
