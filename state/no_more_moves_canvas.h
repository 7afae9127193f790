#pragma once

#include <string>

#include "assist/popup_window.h"

namespace tf {

class UndoManager;

// Shown when the hint finds neither a useful move nor a deal: offers to undo the last move or
// to start a new game.
class NoMoreMovesCanvas : public PopupWindow {
  public:
    static NoMoreMovesCanvas* instance;
    ~NoMoreMovesCanvas() override {
        if (instance == this) instance = nullptr;
    }

    PopupWindow* newGameWindow = nullptr;  // opened by the new-game button
    UndoManager* undoManager = nullptr;    // asked by the undo button

    NoMoreMovesCanvas();
    void windowBtn(const std::string& btn);

    void awake() override { instance = this; }

  protected:
    bool backKeyAllowed() const override { return canEscape; }
};

}  // namespace tf
