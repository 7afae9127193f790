#pragma once

#include "platform/core/component.h"

namespace pf {
class CanvasGroup;
}

namespace tf {

class GameController;
class GameFlags;
class HintManager;

// How one modal window differs from the others in the shared opening and closing steps.
struct PopupStyle {
    bool slide = false;         // the panel moves vertically; otherwise it scales ("pop")
    bool dragGuard = true;      // opening refused while cards are dragged
    bool topMost = false;       // takes the top-most flag of the settings stack
    bool pauses = true;         // stops the hint, pauses the table, hides the dock
    float fadeIn = 0.1f;        // seconds
    bool armsBackKey = true;    // the end of the opening arms the back key
    bool removalGuard = false;  // closing refused while a completed run leaves the table
    bool stopsHintOnClose = true;
};

// The shared steps of every modal window: open with a fade and a pop or slide, pause the
// table while up, close with the reverse motion, and a back key tested as held each frame.
// A window's scene object is inactive while it is closed.
class PopupWindow : public pf::Component {
  public:
    pf::CanvasGroup* Popup = nullptr;
    HintManager* hintManager = nullptr;
    GameFlags* gameManager = nullptr;
    bool canEscape = false;
    bool isTheLastWindow = false;
    float startedYPos = 0.f;

    virtual void show();
    virtual void hide();

    void update() override;

    static constexpr float kMotion = 0.25f;
    static constexpr float kFadeOut = 0.1f;

  protected:
    explicit PopupWindow(PopupStyle style) : style_(style) {}

    // Steps right after the window's node is activated, before the sound and the pause.
    virtual void beforeOpening() {}
    // Content steps of the window, run after the common opening steps.
    virtual void afterOpening() {}
    // The window's own steps at the end of its closing, before its node is deactivated.
    virtual void onClosed() {}
    // Whether the back key closes the window now (beyond the key being held).
    virtual bool backKeyAllowed() const { return false; }

    bool gameArmed() const;  // the game has started and the game-wide back key is armed
    GameController* tableController() const;  // through the game's state
    PopupStyle style_;
};

}  // namespace tf
