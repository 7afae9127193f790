#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Camera;
class Scene;

// A box for touch picking, in its node's local space.
class BoxCollider : public Component {
  public:
    ~BoxCollider() override;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) { center_ = c; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) { size_ = s; }

    // Whether the world point (x, y) lies inside the box's footprint.
    bool containsXY(Vec2 world) const;
    Vec3 worldCenter() const;

    // Among enabled colliders on active nodes whose box contains the world point under the
    // screen point, the one nearest the camera (smallest z); nullptr when none.
    static BoxCollider* pick(Scene& scene, const Camera& camera, Vec2 screen);

  protected:
    void onAttach() override;

  private:
    Vec3 center_{};
    Vec3 size_{1.f, 1.f, 0.1f};
};

}  // namespace pf
