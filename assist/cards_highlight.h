#pragma once

#include "shell/popup_window.h"

namespace pf {
class Button;
class Node;
}  // namespace pf

namespace tf {

// The card-highlight switch: On greys the face-up cards that cannot be moved. Slides in
// without pausing the table; the choice is stored at once.
class CardsHighlight : public PopupWindow {
  public:
    pf::Button* On = nullptr;
    pf::Button* Off = nullptr;
    pf::Node* Selected = nullptr;  // the selection marker; it sits on the chosen button
    float startY = 0.f;            // the panel's resting local Y, taken at each opening

    CardsHighlight();
    void hide() override;
    void OnClicked();
    void OffClicked();

    static constexpr float kFadeIn = 0.3f;
    static constexpr float kCloseTime = 0.5f;

  protected:
    void beforeOpening() override;
    void afterOpening() override;

  private:
    void choose(bool on, pf::Button* button);
    bool bound_ = false;
};

}  // namespace tf
