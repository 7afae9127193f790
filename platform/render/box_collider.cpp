/*
 * Finds the collider under a screen point. Attaching puts a raw pointer into the scene's list and
 * destruction takes it out, so the scene must outlive its colliders; pick() walks that list and
 * tests world-space footprints.
 */
#include "platform/render/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace pf {

void BoxCollider::onAttach() {
    scene().colliders().push_back(this);
}

BoxCollider::~BoxCollider() {
    std::erase(scene().colliders(), this);
}

Vec3 BoxCollider::worldCenter() const {
    return node().transformPoint(center_);
}

bool BoxCollider::containsXY(Vec2 world) const {
    Vec3 c = worldCenter();
    Vec3 s = node().lossyScale();
    // A mirrored node has a negative scale; abs keeps the half extent positive, so size 2 at scale
    // -3 gives 3.
    float hw = std::abs(size_.x * s.x) * 0.5f;
    float hh = std::abs(size_.y * s.y) * 0.5f;
    return world.x >= c.x - hw && world.x <= c.x + hw && world.y >= c.y - hh && world.y <= c.y + hh;
}

BoxCollider* BoxCollider::pick(Scene& scene, const Camera& camera, Vec2 screen) {
    Vec3 w = camera.screenToWorldPoint({screen.x, screen.y, 0.f});
    BoxCollider* best = nullptr;
    float bestZ = 0.f;
    for (BoxCollider* c : scene.colliders()) {
        if (!c->isActiveAndEnabled() || !c->containsXY(w.xy())) continue;
        float z = c->worldCenter().z;
        // Strictly less, so at equal z the collider listed first wins.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace pf
