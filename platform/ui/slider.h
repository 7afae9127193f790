#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Node;

// A horizontal slider, value 0..1. Dragging anywhere on its rect sets the value from the
// pointer's x; the fill node's right anchor and the handle's anchor follow the value.
class Slider : public Component {
  public:
    float value() const { return value_; }
    // notify = false sets it silently (loading settings into the control).
    void setValue(float v, bool notify = true);
    void addOnValueChanged(std::function<void(float)> f) { changed_.push_back(std::move(f)); }
    void addOnRelease(std::function<void()> f) { released_.push_back(std::move(f)); }
    void setFill(Node* fill) {
        fill_ = fill;
        refreshVisuals();
    }
    void setHandle(Node* handle) {
        handle_ = handle;
        refreshVisuals();
    }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Interactable, active, and no canvas group above it forbids interaction.
    bool isInteractableNow() const;

    // Event-system hooks.
    void pointerDown(Vec2 screen);
    void pointerDrag(Vec2 screen);
    void pointerUp(Vec2 screen);

    void onDisable() override { held_ = false; }

  private:
    void setFromScreen(Vec2 screen);
    void refreshVisuals();

    float value_ = 0.f;
    Node* fill_ = nullptr;
    Node* handle_ = nullptr;
    bool interactable_ = true;
    bool held_ = false;
    std::vector<std::function<void(float)>> changed_;
    std::vector<std::function<void()>> released_;
};

}  // namespace pf
