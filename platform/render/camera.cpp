/*
 * Converts between screen pixels and world units around the node's position, using one scale for
 * both axes; the two conversions undo each other. The first camera to wake becomes the scene's
 * main one.
 */
#include "platform/render/camera.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace pf {

void Camera::awake() {
    if (!scene().mainCamera()) scene().setMainCamera(this);
}

Vec2 Camera::screenSize() const {
    return scene().ctx().screenSize;
}

// With the default size of 3.75, a screen 750 pixels high gives 750 / 7.5 = 100.
float Camera::pixelsPerUnit() const {
    return screenSize().y / (2.f * orthoSize_);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 ss = screenSize();
    float ppu = pixelsPerUnit();
    Vec3 c = node().position();
    return {c.x + (screen.x - ss.x * 0.5f) / ppu, c.y + (screen.y - ss.y * 0.5f) / ppu,
            c.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 ss = screenSize();
    float ppu = pixelsPerUnit();
    Vec3 c = node().position();
    return {(world.x - c.x) * ppu + ss.x * 0.5f, (world.y - c.y) * ppu + ss.y * 0.5f,
            world.z - c.z};
}

}  // namespace pf
