/*
 * Picks the message to show and puts up the banner as the window opens; on closing, it either
 * quits the app or takes the banner down. The button's answer travels in quit_: hide(bool) stores
 * it before the base class's hide() runs, and onClosed() reads it.
 */
#include "shell/escape_window.h"

#include "platform/core/scene.h"
#include "platform/services/quit_service.h"
#include "platform/ui/text.h"
#include "state/ad_manager.h"
#include "state/game_manager.h"
#include "state/save_system.h"

namespace tf {

EscapeWindow::EscapeWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = false,
                   .topMost = false,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = false,
                   .removalGuard = false,
                   .stopsHintOnClose = true}) {}

void EscapeWindow::beforeOpening() {
    if (Message) {
        const bool toSave = gameManager && gameManager->gameToSave();
        // A missing save system counts as no error, and with nothing to save the error makes no
        // difference to the text.
        const bool failing = services.saveSystem && services.saveSystem->writeError() != 0;
        Message->setText(!toSave ? kNothingToSaveText : failing ? kCannotSaveText : kSavedText);
    }
    if (!AdManager::available()) return;
    try {
        AdManager::instance->showBanner();
    } catch (...) {
        // No banner then; the window opens all the same.
    }
}

void EscapeWindow::hide(bool Quit) {
    quit_ = Quit;
    PopupWindow::hide();
}

void EscapeWindow::onClosed() {
    if (quit_) {
        // Quitting returns before the banner is looked at, so it is taken down only when the
        // player stays.
        if (ctx().quit) ctx().quit->quit();
        return;
    }
    if (!AdManager::available() || !AdManager::instance->isBannerShowing) return;
    try {
        AdManager::instance->hideBanner();
    } catch (...) {
        // The window closes all the same.
    }
}

}  // namespace tf
