#pragma once

#include "assist/popup_window.h"

namespace tf {

class SettingsManager;

// A message over the settings window (the new suit level applies from the next deal); it only
// needs to be dismissed.
class NotificationWindow : public PopupWindow {
  public:
    SettingsManager* settingsManager = nullptr;

    NotificationWindow();

  protected:
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && isTheLastWindow; }
};

}  // namespace tf
