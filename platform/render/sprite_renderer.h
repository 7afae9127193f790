#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace pf {

class Sprite;

// Draws a sprite at its node's world position and scale. Draw order among sprites: sorting
// order, then depth (larger z first, so nearer sprites draw later), then creation order.
// The final colour is the renderer's colour times its material's colour.
class SpriteRenderer : public Component {
  public:
    ~SpriteRenderer() override;

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // World-space rectangle the sprite covers (empty without a sprite).
    Rect bounds() const;
    // Whether it would draw now.
    bool visible() const;

  protected:
    void onAttach() override;

  private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
    Material material_;
    int sortingOrder_ = 0;
};

}  // namespace pf
