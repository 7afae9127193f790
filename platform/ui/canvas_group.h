#pragma once

#include "platform/core/component.h"

namespace pf {

class Node;

// Alpha multiplies down the subtree; a group that is not interactable, or does not block
// raycasts, makes its subtree ignore the pointer.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    // False when an enabled group on `node` or above it is not interactable or lets raycasts
    // through.
    static bool allowsInteraction(const Node& node);

  private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace pf
