/*
 * Hands out the scene's glows in order through used_, moving and showing one per mark, and ends
 * the pass with hideRest().
 */
#include "table/card_marks.h"

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "table/group.h"
#include "table/poker.h"

namespace tf {

namespace {

void place(pf::SpriteRenderer& m, const pf::Vec3& at, int order, float scale) {
    pf::Node& n = m.node();
    if (!n.activeSelf()) n.setActive(true);
    // Just behind what it marks, in the same sorting order.
    n.setPosition({at.x, at.y, at.z + 0.01f});
    n.setLocalScale(pf::Vec3::all(scale));
    m.setSortingOrder(order);
}

}  // namespace

void CardMarks::under(const Poker& card, float scale) {
    // Once the glows run out, further marks are silently dropped.
    if (used_ >= glows_.size()) return;
    // A card without a texture counts as order 100.
    const int order = card.cardTexture ? card.cardTexture->sortingOrder() : 100;
    place(*glows_[used_++], card.node().position(), order, scale);
}

void CardMarks::onEmpty(const Group& column, float scale) {
    if (used_ >= glows_.size()) return;
    const pf::Node& at = column.empty_glow ? *column.empty_glow : column.node();
    // Over the column's own marker.
    place(*glows_[used_++], at.position(), 11, scale);
}

void CardMarks::hideRest() {
    for (size_t i = used_; i < glows_.size(); ++i) {
        if (glows_[i]->node().activeSelf()) glows_[i]->node().setActive(false);
    }
    // Closes the pass: under() and onEmpty() place nothing more on this object, so another pass
    // needs a new CardMarks.
    used_ = glows_.size();
}

}  // namespace tf
