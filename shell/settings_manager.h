#pragma once

#include "shell/popup_window.h"

namespace tf {

// The settings window. It is the root of the small stack of windows it opens; those hand the
// top-most flag back to it when they close.
class SettingsManager : public PopupWindow {
  public:
    static SettingsManager* instance;

    SettingsManager();
    void awake() override { instance = this; }

  protected:
    void onClosed() override;
    bool backKeyAllowed() const override;
};

}  // namespace tf
