#pragma once

#include <vector>

#include "platform/tween/tween.h"
#include "shell/popup_window.h"

namespace pf {
class Button;
class Node;
class UIImage;
}  // namespace pf

namespace tf {

// The hint-animation switch: On shows hints as flying copies of the run, Off as a light-up of
// the cards. Slides in without pausing the table and loops a preview of the light-up while
// open; the choice is stored at once.
class HintAnimation : public PopupWindow {
  public:
    pf::Button* On = nullptr;
    pf::Button* Off = nullptr;
    pf::Node* Selected = nullptr;   // the selection marker
    pf::Node* OnTransf = nullptr;   // where the marker sits for On
    pf::Node* OffTransf = nullptr;  // and for Off
    float startY = 0.f;             // the panel's resting local Y, taken at each opening
    std::vector<pf::UIImage*> mat;  // the first two are the preview images
    pf::Tween tween;                // the running preview

    HintAnimation();
    void hide() override;
    void OnClicked();
    void OffClicked();

    static constexpr float kFadeIn = 0.3f;
    static constexpr float kCloseTime = 0.5f;

  protected:
    void beforeOpening() override;
    void afterOpening() override;

  private:
    void choose(bool on, pf::Node* place);
    void stopPreview();
    bool bound_ = false;
};

}  // namespace tf
