#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Node;

// A clipped viewport over a taller (or wider) content node. Dragging moves the content's
// local position (its anchored position), clamped to the content's extent; release keeps a
// little inertia. verticalNormalizedPosition: 1 = top, 0 = bottom.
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

    // Event-system hooks; the event system hands a drag to the scroll view once the pointer
    // has moved past a small threshold, even when the press began on a button inside it.
    void beginDrag(Vec2 screen);
    void drag(Vec2 screen);
    void endDrag(Vec2 screen);
    bool dragging() const { return dragging_; }

    void update() override;

private:
    void clamp();

    Node* viewport_ = nullptr;
    Node* content_ = nullptr;
    bool vertical_ = true;
    bool horizontal_ = false;
    bool dragging_ = false;
    Vec2 last_{};
    Vec2 velocity_{};
};

}  // namespace pf
