#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace pf {

// What a graphic needs to draw itself: the output height (to flip y), the alpha inherited from
// canvas groups above it, the clip in force, and the canvas scale (output pixels per unit).
// zoom and offset map world points (y up) before the flip, p' = p * zoom + offset: a pressed
// button shrinks its subtree that way without touching any node's real scale.
struct UIDrawContext {
    float screenHeight = 0.f;
    float alpha = 1.f;
    int clip = -1;
    float canvasScale = 1.f;
    float zoom = 1.f;
    Vec2 offset{};
};

// Base of everything a canvas draws. Its rect is its node's rect; it is hit by the pointer
// when raycastTarget is set.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    virtual void draw(DrawList& list, const UIDrawContext& ctx) = 0;
    // Whether the screen point lies inside this graphic's rect.
    bool contains(Vec2 screen) const;

    // The node's world rect as output pixels (y down).
    PixelRect pixelRect(const UIDrawContext& ctx) const;
    // Colour times material colour, with the inherited alpha.
    Color finalColor(const UIDrawContext& ctx) const;
    // Scale factor of the canvas this graphic is under (1 when there is none).
    float canvasScale() const;

  protected:
    void onAttach() override;
    // Adds the lit copies of commands [first, end) when "_NegativeFade" is set.
    void addNegative(DrawList& list, size_t first) const;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Material material_;
};

}  // namespace pf
