/*
 * Opens and closes a modal window around one panel, with the style flags choosing which steps run.
 * show() activates the node, pauses the table and starts the tweens; hide() plays the motion
 * backwards and leaves unpausing, onClosed() and deactivation to its end. update() turns a held
 * back key into hide().
 */
#include "assist/popup_window.h"

#include "assist/hint_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/sound_manager.h"

namespace tf {

GameController* PopupWindow::tableController() const {
    return gameManager ? gameManager->gameController : nullptr;
}

bool PopupWindow::gameArmed() const {
    return gameManager && gameManager->GameStarted && gameManager->canEscape;
}

void PopupWindow::show() {
    if (style_.dragGuard && gameManager && gameManager->isDrag) return;
    node().setActive(true);
    beforeOpening();
    if (style_.topMost) isTheLastWindow = true;
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupIn, false);
    if (style_.pauses) {
        if (hintManager) hintManager->stopHintAction();
        if (gameManager) {
            gameManager->GamePaused = true;
            if (gameManager->Dock) gameManager->Dock->setActive(false);
        }
    }
    if (Popup) {
        pf::fade(tweens(), *Popup, 1.f, style_.fadeIn);
        pf::Node& panel = Popup->node();
        pf::Tween motion;
        if (style_.slide) {
            // The resting height is read before the tween moves the panel to 0, since hide()
            // slides back to it: a panel found at -900 returns to -900.
            startedYPos = panel.localPosition().y;
            motion = tweens().localMoveY(panel, 0.f, kMotion);
        } else {
            motion = tweens().scale(panel, pf::Vec3::one(), kMotion);
        }
        if (style_.armsBackKey) motion.onComplete([this] { canEscape = true; });
    }
    afterOpening();
}

void PopupWindow::hide() {
    if (style_.removalGuard && tableController() && tableController()->isRemoving) return;
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupOut, false);
    if (style_.stopsHintOnClose && hintManager) hintManager->stopHintAction();
    auto finish = [this] {
        if (style_.pauses && gameManager) {
            gameManager->GamePaused = false;
            if (gameManager->Dock) gameManager->Dock->setActive(true);
        }
        onClosed();
        node().setActive(false);
    };
    // Without a panel there is no motion to wait for, so the closing steps run at once.
    if (!Popup) {
        finish();
        return;
    }
    pf::fade(tweens(), *Popup, 0.f, kFadeOut);
    pf::Node& panel = Popup->node();
    pf::Tween motion = style_.slide ? tweens().localMoveY(panel, startedYPos, kMotion)
                                    : tweens().scale(panel, pf::Vec3{0.f, 0.f, 0.f}, kMotion);
    // Tied to the motion, not the fade: the fade ends after 0.1 s, the motion after 0.25 s, and
    // the table stays paused until then.
    motion.onComplete(finish);
}

void PopupWindow::update() {
    if (!ctx().input.getKey(pf::Key::Escape) || !backKeyAllowed()) return;
    // The key is tested as held, so a backKeyAllowed() that reads canEscape refuses on the next
    // frame and hide() is not started again.
    canEscape = false;
    hide();
}

}  // namespace tf
