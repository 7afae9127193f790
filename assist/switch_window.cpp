/*
 * Opens and closes a two-button preference panel and keeps its marker on the stored choice. The
 * opening hooks read the preference and connect the buttons; a click then runs choose(), which
 * applies, stores and shows the new value. hide() reverses the slide and switches the node off
 * when it ends.
 */
#include "assist/switch_window.h"

#include "platform/core/node.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "table/player_prefs.h"
#include "table/sound_manager.h"

namespace tf {

SwitchWindow::SwitchWindow(std::string preferenceKey, std::string openedKey)
    : PopupWindow({.slide = true,
                   .dragGuard = false,
                   .topMost = false,
                   .pauses = false,
                   .fadeIn = kFadeIn,
                   .armsBackKey = false,
                   .removalGuard = false,
                   .stopsHintOnClose = false}),
      preferenceKey_(std::move(preferenceKey)),
      openedKey_(std::move(openedKey)) {}

// startY is read afresh here because hide() slides the panel back to that height.
void SwitchWindow::beforeOpening() {
    PlayerPrefs(ctx()).SetInt(openedKey_, 1);
    if (Popup) startY = Popup->node().localPosition().y;
    // The settings may have changed the choice since the marker was last placed.
    showChoice(PlayerPrefs(ctx()).GetBool(preferenceKey_));
}

// Listeners stay on the buttons between openings, so bound_ lets them be added once; otherwise a
// second opening would make one click run choose() twice.
void SwitchWindow::afterOpening() {
    if (bound_) return;
    if (On) On->addListener([this] { OnClicked(); });
    if (Off) Off->addListener([this] { OffClicked(); });
    bound_ = true;
}

pf::Node* SwitchWindow::markerPlace(bool on) {
    pf::Button* b = on ? On : Off;
    return b ? &b->node() : nullptr;
}

void SwitchWindow::choose(bool on) {
    apply(on);
    PlayerPrefs(ctx()).SetBool(preferenceKey_, on);
    showChoice(on);
}

// With no marker, or no button for this choice, the marker stays where it was.
void SwitchWindow::showChoice(bool on) {
    pf::Node* place = markerPlace(on);
    if (Selected && place) {
        Selected->setParent(place, true);
        Selected->setPosition(place->position());
    }
}

void SwitchWindow::hide() {
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupOut, false);
    // Run at the end of the slide, or at once without a panel. afterClosing() comes first, while
    // the node is still active.
    auto finish = [this] {
        afterClosing();
        node().setActive(false);
    };
    if (!Popup) {
        finish();
        return;
    }
    // The panel stays opaque while it slides away.
    pf::fade(tweens(), *Popup, 1.f, kFadeIn);
    tweens().localMoveY(Popup->node(), startY, kCloseTime).onComplete(finish);
}

}  // namespace tf
