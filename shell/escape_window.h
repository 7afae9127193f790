#pragma once

#include "shell/popup_window.h"

namespace tf {

// The quit confirmation, opened by the back key on the table; the one place that shows the
// advertising banner. It has no back-key test of its own: the player answers with a button.
class EscapeWindow : public PopupWindow {
  public:
    EscapeWindow();
    // Bound to the window's two buttons: true leaves the app, false stays.
    void hide(bool Quit);

  protected:
    void beforeOpening() override;
    void onClosed() override;

  private:
    using PopupWindow::hide;
    bool quit_ = false;
};

}  // namespace tf
