#pragma once

#include <functional>
#include <string>

#include "assist/popup_window.h"

namespace tf {

// Asks before something that cannot be taken back: "ConfirmYes" does it, "ConfirmNo" (or the
// back key) leaves everything as it was. It opens over a window that has already paused the
// table, so it leaves the pause and the dock to that one.
class ConfirmWindow : public PopupWindow {
  public:
    ConfirmWindow();

    // What "ConfirmYes" does; the window closes as it is done.
    std::function<void()> confirmed;

    void windowBtn(const std::string& btn);

  protected:
    bool backKeyAllowed() const override { return canEscape; }
};

}  // namespace tf
