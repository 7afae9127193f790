/*
 * Opening marks the stored card back and snaps to it. A choice is checked first, then marked,
 * handed to the game controller if there is one, and stored either way.
 */
#include "shell/change_card_bg.h"

#include "platform/core/node.h"
#include "shell/settings_manager.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

ChangeCardBg* ChangeCardBg::instance = nullptr;

ChangeCardBg::ChangeCardBg() : AppearancePicker(/*topMost=*/true, /*armsBackKey=*/true) {}

void ChangeCardBg::beforeOpening() {
    markOption(CardBg, storedChoice(PrefKey::CardBg, CardBg), true);
    if (Selected) SnapTo(*Selected);
}

void ChangeCardBg::onClosed() {
    // This name is a reference to isTheLastWindow, so clearing it ends this window's own back-key
    // test.
    isThelastWindow = false;
    SettingsManager* s = settingsWindow;
    if (s) s->isTheLastWindow = true;
}

void ChangeCardBg::setCardBg(int cardBg) {
    // The buttons pass their own numbers; anything else has no option to mark.
    if (!valid(cardBg, CardBg)) return;
    markOption(CardBg, cardBg, false);
    if (GameController* gc = tableController()) {
        gc->cardBackId = cardBg;
        gc->setCardBack(cardBg);
    }
    PlayerPrefs(ctx()).SetInt(PrefKey::CardBg, cardBg);
}

}  // namespace tf
