#include "shell/settings_manager.h"

namespace tf {

SettingsManager* SettingsManager::instance = nullptr;

SettingsManager::SettingsManager()
    : PopupWindow({.slide = true,
                   .dragGuard = true,
                   .topMost = true,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void SettingsManager::onClosed() {
    isTheLastWindow = false;
}

bool SettingsManager::backKeyAllowed() const {
    return canEscape && gameArmed() && isTheLastWindow;
}

}  // namespace tf
