#pragma once

#include <string>

#include "assist/popup_window.h"

namespace pf {
class Button;
class Node;
}  // namespace pf

namespace tf {

// A display switch with an On and an Off button: slides in without pausing the table, stores
// the choice at once and moves a marker onto it, and slides away in 0.5 s staying opaque.
class SwitchWindow : public PopupWindow {
  public:
    pf::Button* On = nullptr;
    pf::Button* Off = nullptr;
    pf::Node* Selected = nullptr;  // the selection marker
    float startY = 0.f;            // the panel's resting local Y, taken at each opening

    void hide() override;
    void OnClicked() { choose(true); }
    void OffClicked() { choose(false); }

    static constexpr float kFadeIn = 0.3f;
    static constexpr float kCloseTime = 0.5f;

  protected:
    // `preferenceKey` holds the choice; `openedKey` is set to 1 at every opening.
    SwitchWindow(std::string preferenceKey, std::string openedKey);

    // Applies the choice to the game.
    virtual void apply(bool on) = 0;
    // Where the marker sits for a choice (the button itself unless a window says otherwise).
    virtual pf::Node* markerPlace(bool on);
    // Steps of the window's own when its closing has ended.
    virtual void afterClosing() {}

    void beforeOpening() override;
    void afterOpening() override;

  private:
    void choose(bool on);
    void showChoice(bool on);

    std::string preferenceKey_;
    std::string openedKey_;
    bool bound_ = false;
};

}  // namespace tf
