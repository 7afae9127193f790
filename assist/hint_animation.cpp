#include "assist/hint_animation.h"

#include "platform/core/node.h"
#include "platform/render/material.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "shell/sound_manager.h"
#include "state/game_manager.h"
#include "state/player_prefs.h"

namespace tf {

HintAnimation::HintAnimation()
    : PopupWindow({.slide = true,
                   .dragGuard = false,
                   .topMost = false,
                   .pauses = false,
                   .fadeIn = kFadeIn,
                   .armsBackKey = false,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void HintAnimation::beforeOpening() {
    PlayerPrefs(ctx()).SetInt("HintAnimationFt", 1);
    if (Popup) startY = Popup->node().localPosition().y;
}

void HintAnimation::afterOpening() {
    if (!bound_) {
        if (On) On->addListener([this] { OnClicked(); });
        if (Off) Off->addListener([this] { OffClicked(); });
        bound_ = true;
    }
    // A second opening before the first closed must not leave its loop running for good.
    stopPreview();
    if (mat.size() < 2 || !mat[0] || !mat[1]) return;
    constexpr const char* kFade = pf::Material::kNegativeFade;
    pf::Material& first = mat[0]->material();
    pf::Material& second = mat[1]->material();
    pf::Sequence seq = tweens().sequence();
    seq.append(tweens().materialFloat(first, kFade, 1.f, 0.4f));
    seq.append(tweens().materialFloat(first, kFade, 0.f, 0.4f));
    seq.append(tweens().materialFloat(second, kFade, 1.f, 0.4f));
    seq.append(tweens().materialFloat(second, kFade, 0.f, 0.4f));
    seq.loops(-1);
    tween = seq;
}

void HintAnimation::stopPreview() {
    tween.kill();
    for (size_t i = 0; i < mat.size() && i < 2; ++i) {
        if (mat[i]) mat[i]->material().setFloat(pf::Material::kNegativeFade, 0.f);
    }
}

void HintAnimation::hide() {
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupOut, false);
    auto finish = [this] {
        stopPreview();
        node().setActive(false);
    };
    if (!Popup) {
        finish();
        return;
    }
    // The panel stays opaque while it slides away.
    tweens().fade(*Popup, 1.f, kFadeIn);
    tweens().localMoveY(Popup->node(), startY, kCloseTime).onComplete(finish);
}

void HintAnimation::choose(bool on, pf::Node* place) {
    if (gameManager) gameManager->hintAnimation = on;
    PlayerPrefs(ctx()).SetBool("HintAnimation", on);
    if (Selected && place) {
        Selected->setParent(place, true);
        Selected->setPosition(place->position());
    }
}

void HintAnimation::OnClicked() {
    choose(true, OnTransf);
}

void HintAnimation::OffClicked() {
    choose(false, OffTransf);
}

}  // namespace tf
