#pragma once

#include <memory>

#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace tf::art {

// Window pieces as nine-slice sprites (borders set so that they stretch cleanly), made for a
// canvas scale (1 = the 1080 x 1920 reference). Panels are light (dark text reads on them);
// the primary button is green (white text), the secondary one light (dark text).
class UiArt {
  public:
    explicit UiArt(float scale);
    ~UiArt();
    UiArt(const UiArt&) = delete;
    UiArt& operator=(const UiArt&) = delete;

    float scale() const { return scale_; }
    // A rounded window with a soft drop shadow; the shadow lies inside the borders, so the
    // sprite is drawn `panelShadow()` larger than the window on every side.
    const pf::Sprite& panel() const { return *panel_; }
    float panelShadow() const;
    const pf::Sprite& primaryButton() const { return *primary_; }
    const pf::Sprite& secondaryButton() const { return *secondary_; }
    // A round button ground for an icon.
    const pf::Sprite& roundButton() const { return *round_; }
    // A dark translucent bar with a highlight along its top.
    const pf::Sprite& dock() const { return *dock_; }
    // Whole switches (track and knob), and the parts for an animated one.
    const pf::Sprite& toggleOn() const { return *toggleOn_; }
    const pf::Sprite& toggleOff() const { return *toggleOff_; }
    const pf::Sprite& toggleTrackOn() const { return *trackOn_; }
    const pf::Sprite& toggleTrackOff() const { return *trackOff_; }
    const pf::Sprite& toggleKnob() const { return *knob_; }
    const pf::Sprite& sliderTrack() const { return *sliderTrack_; }
    const pf::Sprite& sliderFill() const { return *sliderFill_; }
    const pf::Sprite& sliderHandle() const { return *sliderHandle_; }
    // A dark pill for short messages.
    const pf::Sprite& notificationPill() const { return *pill_; }

  private:
    float scale_;
    std::unique_ptr<pf::Sprite> panel_, primary_, secondary_, round_, dock_;
    std::unique_ptr<pf::Sprite> toggleOn_, toggleOff_, trackOn_, trackOff_, knob_;
    std::unique_ptr<pf::Sprite> sliderTrack_, sliderFill_, sliderHandle_, pill_;
};

}  // namespace tf::art
