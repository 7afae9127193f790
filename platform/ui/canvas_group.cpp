/*
 * Decides whether a node may take the pointer by climbing its parents; one refusing group is
 * enough, and no closer group can override it.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace pf {

bool CanvasGroup::allowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto& c : n->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (g && g->enabled() && (!g->interactable_ || !g->blocksRaycasts_)) return false;
        }
    }
    return true;
}

}  // namespace pf
