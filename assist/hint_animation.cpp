/*
 * Switches the way hints are shown and, while its window is open, loops a preview that lights two
 * images in turn. Opening starts the loop and closing ends it through stopPreview.
 */
#include "assist/hint_animation.h"

#include "platform/render/material.h"
#include "platform/render/material_tween.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_image.h"
#include "table/game_flags.h"
#include "table/pref_keys.h"

namespace tf {

HintAnimation::HintAnimation()
    : SwitchWindow(std::string(PrefKey::HintAnimation), std::string(PrefKey::HintAnimationFt)) {}

void HintAnimation::apply(bool on) {
    if (gameManager) gameManager->hintAnimation = on;
}

void HintAnimation::afterOpening() {
    SwitchWindow::afterOpening();
    // A second opening before the first closed must not leave its loop running for good.
    stopPreview();
    if (mat.size() < 2 || !mat[0] || !mat[1]) return;
    constexpr const char* kFade = pf::Material::kNegativeFade;
    pf::Material& first = mat[0]->material();
    pf::Material& second = mat[1]->material();
    pf::Sequence seq = tweens().sequence();
    // Appended steps run one after another, so one round takes 4 * 0.4 = 1.6 s.
    seq.append(pf::materialFloat(tweens(), first, kFade, 1.f, 0.4f));
    seq.append(pf::materialFloat(tweens(), first, kFade, 0.f, 0.4f));
    seq.append(pf::materialFloat(tweens(), second, kFade, 1.f, 0.4f));
    seq.append(pf::materialFloat(tweens(), second, kFade, 0.f, 0.4f));
    seq.loops(-1);
    tween = seq;
}

void HintAnimation::stopPreview() {
    tween.kill();
    // Killing the tween leaves the fade wherever it was, so both images are set back to 0.
    for (size_t i = 0; i < mat.size() && i < 2; ++i) {
        if (mat[i]) mat[i]->material().setFloat(pf::Material::kNegativeFade, 0.f);
    }
}

}  // namespace tf
