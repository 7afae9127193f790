#pragma once

#include <vector>

#include "assist/switch_window.h"
#include "platform/tween/tween.h"

namespace pf {
class Node;
class UIImage;
}  // namespace pf

namespace tf {

// The hint-animation switch: On shows hints as flying copies of the run, Off as a light-up of
// the cards. Loops a preview of the light-up while open.
class HintAnimation : public SwitchWindow {
  public:
    pf::Node* OnTransf = nullptr;   // where the marker sits for On
    pf::Node* OffTransf = nullptr;  // and for Off
    std::vector<pf::UIImage*> mat;  // the first two are the preview images
    pf::Tween tween;                // the running preview

    HintAnimation();

  protected:
    void apply(bool on) override;
    pf::Node* markerPlace(bool on) override { return on ? OnTransf : OffTransf; }
    void afterOpening() override;
    void afterClosing() override { stopPreview(); }

  private:
    void stopPreview();
};

}  // namespace tf
