#include "table/poker.h"

#include "platform/core/node.h"
#include "platform/render/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/hint_control.h"

namespace tf {

void Poker::awake() {
    gameController = GameController::instance;
}

void Poker::setAlpha(float value) {
    _alpha = value;
    pf::Color c{1.f, 1.f, 1.f, value};
    if (cardTexture) cardTexture->material().setColor(c);
    if (Glow) {
        if (auto* r = Glow->get<pf::SpriteRenderer>()) r->material().setColor(c);
    }
}

// A request during a flip does not start a second one: the running flip reads the face asked
// for at its midpoint and at its end.
void Poker::open(Del func) {
    scaleType = "open";
    // isOpen lags behind a running flip, so both flags are tested: an open card that is turning
    // down must still take this request. On the early return func is neither stored nor called.
    if (isOpen && !flipping_) return;
    funcAfterOpen = std::move(func);
    node().setActive(true);
    if (!flipping_) flip(0.f);
}

void Poker::close(Del func, float delay) {
    scaleType = "close";
    if (!isOpen && !flipping_) return;
    funcAfterClose = std::move(func);
    if (!flipping_) flip(delay);
    node().setActive(true);
}

void Poker::flip(float delay) {
    const float s = gameController ? gameController->card_scale : 1.f;
    flipping_ = true;
    motions()
        .scale(node(), {0.f, s, s}, kFlipHalf)
        .delay(delay)
        .ease(pf::Ease::Linear)
        .onComplete([this, s] {
            faceShown_ = scaleType == "open";
            if (faceShown_) {
                textureSprite = Ts;
            } else {
                // The back is looked up at the midpoint of each closing flip, so a change of
                // cardBackId shows from the next one on; an index outside the list leaves the
                // previous Cb in place.
                if (gameController && gameController->cardBackId >= 0 &&
                    gameController->cardBackId <
                        static_cast<int>(gameController->cardBack.size())) {
                    Cb = gameController->cardBack[static_cast<size_t>(gameController->cardBackId)];
                }
                textureSprite = Cb;
            }
            if (cardTexture) cardTexture->setSprite(textureSprite);
            motions().scale(node(), {s, s, s}, kFlipHalf).ease(pf::Ease::Linear).onComplete([this] {
                node().setActive(true);
                // Asked for the other face after this flip passed its midpoint (an undo that
                // closes a card still turning up): turn again, so the card ends as asked.
                if (faceShown_ != (scaleType == "open")) {
                    // flipping_ stays true here, so a request made during the extra turn still
                    // starts no flip of its own.
                    flip(0.f);
                    return;
                }
                flipping_ = false;
                if (scaleType == "open") {
                    isOpen = true;
                    if (funcAfterOpen) funcAfterOpen(&node());
                } else {
                    isOpen = false;
                    if (funcAfterClose) funcAfterClose(&node());
                }
            });
        });
}

void Poker::fadeOutAlphaAndDistroy(float delay, float time, bool addToKillList) {
    // A hint's copy (the ones a stop kills) fades on the hint's clock, the interface's: at the
    // cards' speed it could vanish as it lands.
    fade_ = (addToKillList ? tweens() : motions())
                .value([this] { return _alpha; }, [this](float v) { setAlpha(v); }, 0.f, time)
                .delay(delay)
                .onComplete([this] {
                    if (cardTexture && Glow && GarbageManager::THIS)
                        GarbageManager::THIS->DestroyCard(this);
                });
    if (addToKillList && gameController && gameController->hintManager)
        gameController->hintManager->tweensToKillArr.push_back(fade_);
}

void Poker::setPickable(bool pickable) {
    if (auto* c = node().get<pf::BoxCollider>()) c->setEnabled(pickable);
}

void Poker::fly(pf::Tween flight) {
    endFlight();
    flight_ = flight;
}

void Poker::endFlight() {
    if (!flight_.valid()) return;
    pf::Tween running = flight_;
    flight_ = pf::Tween{};
    running.kill(true);
}

void Poker::killTweens() {
    fade_.kill();
    // The flip's own completion is what normally clears this; left set after the kill, it would
    // keep open and close from starting a flip again.
    flipping_ = false;
    motions().killTweensOf(node());
    tweens().killTweensOf(node());  // a hint's shake of a stock picture
}

}  // namespace tf
