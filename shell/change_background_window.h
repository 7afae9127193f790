#pragma once

#include <vector>

#include "shell/appearance_picker.h"

namespace tf {

class SettingsManager;

// The table-background picker, opened from the settings window. A choice shows on the table
// at once and is stored under "Bg".
class ChangeBackgroundWindow : public AppearancePicker {
  public:
    static ChangeBackgroundWindow* instance;
    ~ChangeBackgroundWindow() override {
        if (instance == this) instance = nullptr;
    }

    // One node per background, in option-number order.
    std::vector<pf::Node*> Bg;
    bool& isThelastWindow = isTheLastWindow;
    SettingsManager* settingsManager = nullptr;

    ChangeBackgroundWindow();

    void hide() override;
    // Ignores a number that names no background.
    void SetBg(int bg);

    void awake() override { instance = this; }

  protected:
    void beforeOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return isThelastWindow; }
};

}  // namespace tf
