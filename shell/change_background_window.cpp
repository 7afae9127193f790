/*
 * Lets the player pick a table background, marking the choice, showing it on the table and storing
 * it. While open it answers the back key through isThelastWindow, and on closing it hands that
 * role to the settings window.
 */
#include "shell/change_background_window.h"

#include "platform/core/node.h"
#include "shell/settings_manager.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

ChangeBackgroundWindow* ChangeBackgroundWindow::instance = nullptr;

ChangeBackgroundWindow::ChangeBackgroundWindow()
    : AppearancePicker(/*topMost=*/true, /*armsBackKey=*/false) {}

void ChangeBackgroundWindow::beforeOpening() {
    markOption(Bg, storedChoice(PrefKey::Bg, Bg), true);
    // The marker already sits on the stored option, so scrolling to it shows that option.
    if (Selected) SnapTo(*Selected);
}

void ChangeBackgroundWindow::hide() {
    // Cleared at once, so that a held back key closes the picker only once.
    isThelastWindow = false;
    AppearancePicker::hide();
}

void ChangeBackgroundWindow::onClosed() {
    SettingsManager* s = settingsManager;
    if (s) s->isTheLastWindow = true;
}

void ChangeBackgroundWindow::SetBg(int bg) {
    if (!valid(bg, Bg)) return;
    markOption(Bg, bg, true);
    // Without a table the choice is still stored below.
    if (tableController()) tableController()->setBackground(bg);
    PlayerPrefs(ctx()).SetInt(PrefKey::Bg, bg);
}

}  // namespace tf
