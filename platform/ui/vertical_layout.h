#pragma once

#include "platform/core/component.h"

namespace pf {

class Node;

// Stacks the active rect children of its node from the top down, `spacing` apart, and can size
// another node's height to what the stack needs (a panel that shrinks when a button is hidden).
// Children are placed by their top edge at the parent's top centre.
class VerticalLayout : public Component {
  public:
    float paddingTop = 0.f;
    float paddingBottom = 0.f;
    float spacing = 0.f;
    Node* fitTarget = nullptr;  // its height becomes the stack's height plus fitExtra
    float fitExtra = 0.f;

    void layout();
    void update() override { layout(); }
    void start() override { layout(); }
};

}  // namespace pf
