#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace pf {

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
    bool isPointerOverGameObject() const;
    // The top-most raycast target under a screen point, or nullptr.
    Graphic* raycast(Vec2 screen) const;

    void preUpdate() override;

protected:
    void onAttach() override;

private:
    Button* pressedButton_ = nullptr;
    Slider* pressedSlider_ = nullptr;
    ScrollView* scroll_ = nullptr;
    bool scrolling_ = false;
    Vec2 pressPos_{};
};

}  // namespace pf
