#include "shell/change_card_texture.h"

#include "platform/core/node.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

ChangeCardTexture* ChangeCardTexture::instance = nullptr;

ChangeCardTexture::ChangeCardTexture()
    : AppearancePicker(/*topMost=*/false, /*armsBackKey=*/false) {}

void ChangeCardTexture::beforeOpening() {
    markOption(CardBg, storedChoice(PrefKey::CardStyle, CardBg), false);
    if (Selected) SnapTo(*Selected);
}

void ChangeCardTexture::setSelected(int numb) {
    // The buttons pass their own numbers; anything else has no option to glide to.
    if (!valid(numb, CardBg)) return;
    if (Selected) {
        Selected->setParent(CardBg[size_t(numb)]);
        tweens().localMoveY(*Selected, 0.f, kGlide);
    }
    if (tableController()) tableController()->changeCardFace(numb);
    PlayerPrefs(ctx()).SetInt(PrefKey::CardStyle, numb);
}

}  // namespace tf
