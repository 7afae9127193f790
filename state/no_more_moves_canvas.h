#pragma once

#include <string>

#include "assist/popup_window.h"

namespace tf {

// Shown when the hint finds neither a useful move nor a deal: offers to undo the last move or
// to start a new game.
class NoMoreMovesCanvas : public PopupWindow {
  public:
    static NoMoreMovesCanvas* instance;
    ~NoMoreMovesCanvas() override {
        if (instance == this) instance = nullptr;
    }

    PopupWindow* newGameWindow = nullptr;  // opened by the new-game button

    NoMoreMovesCanvas();
    void windowBtn(const std::string& btn);

    void awake() override { instance = this; }

  protected:
    bool backKeyAllowed() const override { return canEscape; }
};

}  // namespace tf
