/*
 * Registers each renderer in the scene's list on attach and removes it on destruction; Renderer
 * walks that list, asking visible() first and then bounds().
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace pf {

void SpriteRenderer::onAttach() {
    scene().spriteRenderers().push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    std::erase(scene().spriteRenderers(), this);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    Vec3 p = node().position();
    Vec3 s = node().lossyScale();
    Vec2 size = sprite_->size();
    // Absolute values keep a mirrored node's size positive: scale -2 on width 1.5 gives 3.
    float w = size.x * std::abs(s.x);
    float h = size.y * std::abs(s.y);
    Vec2 pv = sprite_->pivot();
    return {p.x - pv.x * w, p.y - pv.y * h, w, h};
}

bool SpriteRenderer::visible() const {
    return sprite_ && isActiveAndEnabled() && (color_.a * material_.color().a) > 0.f;
}

}  // namespace pf
