/*
 * A plain message window that, on closing, gives up the top-most flag its own back key needs and
 * passes it to the settings window, if one is linked.
 */
#include "shell/notification_window.h"

#include "shell/settings_manager.h"

namespace tf {

NotificationWindow::NotificationWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = true,
                   .pauses = true,
                   .fadeIn = 0.3f,
                   .armsBackKey = true,
                   .removalGuard = true,
                   .stopsHintOnClose = true}) {}

void NotificationWindow::onClosed() {
    isTheLastWindow = false;
    SettingsManager* s = settingsManager;
    if (s) s->isTheLastWindow = true;
}

}  // namespace tf
