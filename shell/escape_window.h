#pragma once

#include "assist/popup_window.h"
#include "state/game_services.h"

namespace pf {
class Text;
}

namespace tf {

// The quit confirmation, opened by the back key on the table; the one place that shows the
// advertising banner. It has no back-key test of its own: the player answers with a button.
class EscapeWindow : public PopupWindow {
  public:
    pf::Text* Message = nullptr;  // says whether the game waits for the player
    GameServices services;

    EscapeWindow();

    static constexpr const char* kSavedText = "Your game is saved and will wait for you.";
    static constexpr const char* kNothingToSaveText = "See you at the table soon.";
    // When the game's files cannot be written.
    static constexpr const char* kCannotSaveText =
        "This game could not be saved and ends when you quit.";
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
