#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// Orthographic camera looking along +z (smaller z is nearer). Shows 2 x orthographicSize world
// units of height, centred on its node's position; the width follows the screen's aspect.
// Screen points are pixels from the bottom-left corner, y up; z of a screen point is the
// distance in front of the camera.
class Camera : public Component {
  public:
    float orthographicSize() const { return orthoSize_; }
    void setOrthographicSize(float s) { orthoSize_ = s; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }

    Vec2 screenSize() const;
    float pixelsPerUnit() const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;

    void awake() override;

  private:
    float orthoSize_ = 3.75f;
    Color background_ = Color::black();
};

}  // namespace pf
