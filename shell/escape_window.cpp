#include "shell/escape_window.h"

#include "assist/hint_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/quit_service.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "shell/ad_manager.h"
#include "shell/popup_window.h"
#include "shell/sound_manager.h"
#include "state/game_manager.h"

namespace tf {

void EscapeWindow::show() {
    node().setActive(true);
    if (AdManager::available()) AdManager::instance->showBanner();
    if (SoundManager::instance) SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupIn, false);
    if (hintManager) hintManager->stopHintAction();
    if (gameManager) {
        gameManager->GamePaused = true;
        if (gameManager->Dock) gameManager->Dock->setActive(false);
    }
    if (!Popup) return;
    tweens().fade(*Popup, 1.f, 0.1f);
    tweens().scale(Popup->node(), pf::Vec3::one(), PopupWindow::kMotion);
}

void EscapeWindow::hide(bool Quit) {
    if (SoundManager::instance) SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupOut, false);
    if (hintManager) hintManager->stopHintAction();
    auto finish = [this, Quit] {
        if (gameManager) {
            gameManager->GamePaused = false;
            if (gameManager->Dock) gameManager->Dock->setActive(true);
        }
        if (Quit) {
            node().setActive(false);
            if (ctx().quit) ctx().quit->quit();
            return;
        }
        if (AdManager::available() && AdManager::instance->isBannerShowing) AdManager::instance->hideBanner();
        node().setActive(false);
    };
    if (!Popup) {
        finish();
        return;
    }
    tweens().fade(*Popup, 0.f, PopupWindow::kFadeOut);
    tweens().scale(Popup->node(), {0.f, 0.f, 0.f}, PopupWindow::kMotion).onComplete(finish);
}

}  // namespace tf
