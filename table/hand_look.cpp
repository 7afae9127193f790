/*
 * Raises the held cards by shifting their nodes and keeps one shared shadow sprite placed relative
 * to the first of them, with distances multiplied by the current card scale.
 */
#include "table/hand_look.h"

#include <algorithm>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "table/game_controller.h"
#include "table/poker.h"

namespace tf {

void HandLook::hold(const std::vector<Poker*>& cards) {
    release();
    cards_ = cards;
    const float s = gc_.card_scale;
    for (Poker* p : cards_)
        p->node().setPosition(p->node().position() + pf::Vec3{0.f, kRise * s, 0.f});
    if (pf::SpriteRenderer* shadow = gc_.handShadow; shadow && !cards_.empty()) {
        // The sprite is picked by run length: three cards use index 2, and a run longer than the
        // list uses its last sprite.
        const size_t n = std::min(cards_.size(), gc_.runShadows.size());
        shadow->setSprite(n > 0 ? gc_.runShadows[n - 1] : nullptr);
        shadow->node().setActive(true);
        shadow->node().setLocalScale(pf::Vec3::all(s));
    }
    follow();
}

void HandLook::follow() {
    pf::SpriteRenderer* shadow = gc_.handShadow;
    if (!shadow || cards_.empty()) return;
    const pf::Vec3 first = cards_.front()->node().position();
    const float s = gc_.card_scale;
    shadow->node().setPosition({first.x + kFallX * s, first.y - kFallY * s, first.z + 0.05f});
}

void HandLook::rescale() {
    if (cards_.empty()) return;
    // A copy is needed because hold() takes a reference and calls release() first, which would
    // empty cards_ before it was read.
    const std::vector<Poker*> held = cards_;
    hold(held);
}

void HandLook::release() {
    cards_.clear();
    if (gc_.handShadow) gc_.handShadow->node().setActive(false);
}

}  // namespace tf
