#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace pf {

class Canvas;
class Graphic;
class Button;
class Slider;
class ScrollView;

// Routes the primary pointer to the user interface before the components' updates: presses,
// drags and releases reach buttons, sliders and scroll views under the pointer (the top-most
// raycast target in draw order wins). One per scene; it registers itself as a frame system.
class EventSystem : public Component, public FrameSystem {
  public:
    ~EventSystem() override;

    static EventSystem* current(Scene& scene);
    // The pointer-over-interface test: whether a raycast target of an active canvas is under
    // the mouse pointer (or, with a touch, under the first finger).
    bool isPointerOverInterface() const;
    // The top-most raycast target under a screen point, or nullptr.
    Graphic* raycast(Vec2 screen) const;

    void preUpdate() override;

    // Pointer travel (screen pixels) after which a press inside a scroll view becomes a drag.
    static constexpr float kDragThreshold = 10.f;

  protected:
    void onAttach() override;

  private:
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release(Vec2 screen);
    void cancel();
    Graphic* raycastNode(const Node& node, Vec2 screen, bool root) const;
    bool hits(const Node& target, Vec2 screen) const;

    Button* pressedButton_ = nullptr;
    Slider* pressedSlider_ = nullptr;
    ScrollView* scroll_ = nullptr;
    bool scrolling_ = false;
    bool pressing_ = false;
    Vec2 pressPos_{};
    Vec2 lastPos_{};
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<const Node*> viewports_;
};

}  // namespace pf
