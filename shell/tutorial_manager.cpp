/*
 * Shows one tutorial page at a time and brings in the done button some time after opening. Closing
 * gives the top-most flag back to the settings window, whose back key depends on it.
 */
#include "shell/tutorial_manager.h"

#include "platform/core/node.h"
#include "shell/settings_manager.h"
#include "table/wait_extantion.h"

namespace tf {

TutorialManager* TutorialManager::instance = nullptr;

TutorialManager::TutorialManager()
    : PopupWindow({.slide = false,
                   .dragGuard = false,
                   .topMost = true,
                   .pauses = false,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void TutorialManager::afterOpening() {
    WaitExtantion::Wait(this, 4.f, [this] {
        if (doneBtn) doneBtn->setActive(true);
    });
}

void TutorialManager::onClosed() {
    isTheLastWindow = false;
    SettingsManager* s = settingsWindow;
    if (s) s->isTheLastWindow = true;
}

void TutorialManager::ShowPage(int index) {
    if (Tuts.empty()) return;
    // An index out of range is pulled to the nearest page: with four pages, -1 shows page 0 and 7
    // shows page 3.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(Tuts.size())) index = static_cast<int>(Tuts.size()) - 1;
    page_ = index;
    for (size_t i = 0; i < Tuts.size(); ++i) {
        if (Tuts[i]) Tuts[i]->setActive(static_cast<int>(i) == index);
    }
}

}  // namespace tf
