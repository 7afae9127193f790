#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace tf {

// The advertising controller: one per launch. Interstitials are paced (the first two requests
// show, then each showing opens a pause of a random whole number of seconds during which
// requests are dropped); the banner is shown and hidden on request.
class AdManager : public pf::Component {
  public:
    static AdManager* instance;
    ~AdManager() override {
        if (instance == this) instance = nullptr;
    }

    bool isBannerShowing = false;
    int MinimumToShowInt = 60;
    int MaxmumToShowInt = 120;
    int runDumbTime = 0;
    bool CanShow = false;
    bool isFirstTime = false;

    void ShowInt();
    void showBanner();
    void hideBanner();

    // Whether a caller may ask for an advertisement now: a controller exists and the internet
    // is reachable.
    static bool available();

    void awake() override;
    void start() override;

  private:
    pf::Routine pause(int seconds);
};

}  // namespace tf
