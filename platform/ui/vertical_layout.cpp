/*
 * Places the active rect children of a node below one another and fits a target's height to the
 * total, on start and on every update.
 */
#include "platform/ui/vertical_layout.h"

#include "platform/core/node.h"

namespace pf {

void VerticalLayout::layout() {
    float y = paddingTop;
    bool any = false;
    for (Node* c : node().children()) {
        if (!c->activeSelf() || !c->isRect()) continue;
        if (any) y += spacing;
        any = true;
        const float h = c->sizeDelta().y;
        c->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
        // Place by the top edge whatever the child's pivot.
        const float pivotY = c->pivot().y;
        // y counts downwards from the parent's top: at y = 10, a child 40 high with pivot 0.5 goes
        // to -30.
        c->setLocalPosition({c->localPosition().x, -y - (1.f - pivotY) * h, c->localPosition().z});
        y += h;
    }
    y += paddingBottom;
    if (fitTarget) {
        Vec2 s = fitTarget->sizeDelta();
        if (s.y != y + fitExtra) fitTarget->setSizeDelta({s.x, y + fitExtra});
    }
}

}  // namespace pf
