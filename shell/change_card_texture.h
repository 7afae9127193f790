#pragma once

#include <vector>

#include "platform/tween/tween.h"
#include "shell/appearance_picker.h"

namespace tf {

// The card-face style picker. It takes no part in the settings window's stack and has no
// back key: the settings window beneath stays top-most. A choice switches the faces at once
// and is stored under "CardStyle".
class ChangeCardTexture : public AppearancePicker {
  public:
    static ChangeCardTexture* instance;
    ~ChangeCardTexture() override {
        if (instance == this) instance = nullptr;
    }

    // One node per face style, in option-number order, standing in one column: the marker
    // glides to a new choice along its local Y only.
    std::vector<pf::Node*> CardBg;

    ChangeCardTexture();

    void showWindow() { show(); }
    void hideWindow() { hide(); }
    void setSelected(int numb);

    void awake() override { instance = this; }

    static constexpr float kGlide = 0.3f;

  protected:
    void beforeOpening() override;
};

}  // namespace tf
