#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Node;

// A clipped viewport over a taller (or wider) content node. Dragging moves the content's
// local position (its anchored position), clamped to the content's extent; release keeps a
// little inertia. verticalNormalizedPosition: 1 = top, 0 = bottom. Without a viewport the
// scroll view's own node is the viewport.
class ScrollView : public Component {
  public:
    Node* viewport() const { return viewport_; }
    void setViewport(Node* v) { viewport_ = v; }
    Node* content() const { return content_; }
    void setContent(Node* c) { content_ = c; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool h) { horizontal_ = h; }

    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // Screen pixels per second the content still glides at after a release.
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }

    // Event-system hooks; the event system hands a drag to the scroll view once the pointer
    // has moved past a small threshold, even when the press began on a button inside it.
    // drag() is called every frame of the drag, moved or not, so that a finger held still
    // before letting go leaves no inertia.
    void beginDrag(Vec2 screen);
    void drag(Vec2 screen);
    void endDrag(Vec2 screen);
    bool dragging() const { return dragging_; }

    // The mouse wheel scrolls the view under the pointer (the top-most one) by this many
    // canvas units a step.
    static constexpr float kWheelStep = 150.f;

    void update() override;
    void onDisable() override;

  private:
    // Moves the content by a world (screen pixel) offset on the enabled axes, clamped; returns
    // the offset actually applied.
    Vec2 moveContent(Vec2 world);
    // Keeps the content inside its extent; returns the world offset it had to apply.
    Vec2 clamp();
    const Node* view() const;
    bool underPointer() const;
    void wheel(Vec2 steps);

    Node* viewport_ = nullptr;
    Node* content_ = nullptr;
    bool vertical_ = true;
    bool horizontal_ = false;
    bool dragging_ = false;
    Vec2 last_{};
    Vec2 velocity_{};
};

}  // namespace pf
