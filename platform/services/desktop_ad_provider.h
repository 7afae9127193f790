#pragma once

#include "platform/services/ad_provider.h"

namespace pf {

// A desktop has no advertising network: every request goes unfilled and nothing is shown.
// The requests are counted so that the game's advertising flow can be followed.
class DesktopAdProvider : public AdProvider {
  public:
    void initialize() override { ++initializations_; }
    void showInterstitial() override { ++interstitials_; }
    void showBanner(BannerPosition, BannerType) override { ++bannersShown_; }
    void hideBanner() override { ++bannersHidden_; }

    int initializations() const { return initializations_; }
    int interstitials() const { return interstitials_; }
    int bannersShown() const { return bannersShown_; }
    int bannersHidden() const { return bannersHidden_; }

  private:
    int initializations_ = 0;
    int interstitials_ = 0;
    int bannersShown_ = 0;
    int bannersHidden_ = 0;
};

}  // namespace pf
