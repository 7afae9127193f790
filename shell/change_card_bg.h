#pragma once

#include <vector>

#include "shell/appearance_picker.h"

namespace tf {

class SettingsManager;

// The card-back picker, opened from the settings window. A choice repaints the backs on the
// table and in the stock at once and is stored under "CardBg".
class ChangeCardBg : public AppearancePicker {
  public:
    static ChangeCardBg* instance;
    ~ChangeCardBg() override {
        if (instance == this) instance = nullptr;
    }

    // One node per card back, in option-number order.
    std::vector<pf::Node*> CardBg;
    bool& isThelastWindow = isTheLastWindow;
    SettingsManager* settingsWindow = nullptr;

    ChangeCardBg();

    void setCardBg(int cardBg);

    void awake() override { instance = this; }

  protected:
    void beforeOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && isThelastWindow; }
};

}  // namespace tf
