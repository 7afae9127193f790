#include "assist/confirm_window.h"

#include "table/sound_manager.h"

namespace tf {

ConfirmWindow::ConfirmWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = false,
                   .pauses = false,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void ConfirmWindow::windowBtn(const std::string& btn) {
    if (btn != "ConfirmYes" && btn != "ConfirmNo") return;
    // One answer per opening: a press during its opening or its closing does nothing.
    if (!canEscape) return;
    canEscape = false;
    if (SoundManager::instance) SoundManager::instance->PlayUISfx(SoundManager::instance->click);
    if (btn == "ConfirmYes" && confirmed) confirmed();
    hide();
}

}  // namespace tf
