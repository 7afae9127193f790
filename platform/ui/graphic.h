#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace pf {

// What a graphic needs to draw itself: the output height (to flip y), the alpha inherited from
// canvas groups above it, the clip in force, and the canvas scale (output pixels per unit).
struct UIDrawContext {
    float screenHeight = 0.f;
    float alpha = 1.f;
    int clip = -1;
    float canvasScale = 1.f;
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

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Material material_;
};

}  // namespace pf
