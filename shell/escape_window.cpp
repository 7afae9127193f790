#include "shell/escape_window.h"

#include "platform/core/scene.h"
#include "platform/services/quit_service.h"
#include "shell/ad_manager.h"

namespace tf {

EscapeWindow::EscapeWindow()
    : PopupWindow({.slide = false, .dragGuard = false, .topMost = false, .pauses = true, .fadeIn = 0.1f,
                   .armsBackKey = false, .removalGuard = false, .stopsHintOnClose = true}) {}

void EscapeWindow::beforeOpening() {
    if (AdManager::available()) AdManager::instance->showBanner();
}

void EscapeWindow::hide(bool Quit) {
    quit_ = Quit;
    PopupWindow::hide();
}

void EscapeWindow::onClosed() {
    if (quit_) {
        if (ctx().quit) ctx().quit->quit();
        return;
    }
    if (AdManager::available() && AdManager::instance->isBannerShowing) AdManager::instance->hideBanner();
}

}  // namespace tf
