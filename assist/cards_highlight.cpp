#include "assist/cards_highlight.h"

#include "platform/core/node.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "shell/sound_manager.h"
#include "state/game_manager.h"
#include "state/player_prefs.h"

namespace tf {

CardsHighlight::CardsHighlight()
    : PopupWindow({.slide = true,
                   .dragGuard = false,
                   .topMost = false,
                   .pauses = false,
                   .fadeIn = kFadeIn,
                   .armsBackKey = false,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void CardsHighlight::beforeOpening() {
    PlayerPrefs(ctx()).SetInt("CardsHighlightFt", 1);
    if (Popup) startY = Popup->node().localPosition().y;
}

void CardsHighlight::afterOpening() {
    if (bound_) return;
    if (On) On->addListener([this] { OnClicked(); });
    if (Off) Off->addListener([this] { OffClicked(); });
    bound_ = true;
}

void CardsHighlight::hide() {
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupOut, false);
    if (!Popup) {
        node().setActive(false);
        return;
    }
    // The panel stays opaque while it slides away.
    tweens().fade(*Popup, 1.f, kFadeIn);
    tweens().localMoveY(Popup->node(), startY, kCloseTime).onComplete([this] {
        node().setActive(false);
    });
}

void CardsHighlight::choose(bool on, pf::Button* button) {
    if (gameManager) gameManager->cardsHightlight = on;
    PlayerPrefs(ctx()).SetBool("CardsHighlight", on);
    if (Selected && button) {
        pf::Node& place = button->node();
        Selected->setParent(&place, true);
        Selected->setPosition(place.position());
    }
}

void CardsHighlight::OnClicked() {
    choose(true, On);
}

void CardsHighlight::OffClicked() {
    choose(false, Off);
}

}  // namespace tf
