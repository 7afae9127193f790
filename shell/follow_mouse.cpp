#include "shell/follow_mouse.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/cursor_service.h"

namespace tf {

FollowMouse::~FollowMouse() {
    // Going with its scene counts as being switched off: the cursor comes back.
    if (isActiveAndEnabled()) showCursor(true);
}

void FollowMouse::awake() {
    // A component made enabled becomes enabled without a change to announce it.
    if (isActiveAndEnabled()) showCursor(false);
}

void FollowMouse::onEnable() {
    showCursor(false);
}

void FollowMouse::onDisable() {
    showCursor(true);
}

void FollowMouse::update() {
    const pf::Vec2 mouse = ctx().input.mousePosition();
    node().setPosition({mouse.x, mouse.y, 0.f});
}

void FollowMouse::showCursor(bool visible) {
    if (ctx().cursor) ctx().cursor->setVisible(visible);
}

}  // namespace tf
