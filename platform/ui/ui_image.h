#pragma once

#include "platform/ui/graphic.h"

namespace pf {

class Sprite;

// A user-interface image: a sprite stretched over the rect (nine-sliced when the sprite has
// borders), or with no sprite a flat colour, optionally with rounded corners (radius in canvas
// units) and anti-aliased edges. "_NegativeFade" on its material works as on sprites.
class UIImage : public Graphic {
  public:
    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    float cornerRadius() const { return radius_; }
    void setCornerRadius(float r) { radius_ = r; }
    // Keep the sprite's aspect inside the rect (centred), instead of stretching.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; }

    void draw(DrawList& list, const UIDrawContext& ctx) override;

  private:
    const Sprite* sprite_ = nullptr;
    float radius_ = 0.f;
    bool preserveAspect_ = false;
};

}  // namespace pf
