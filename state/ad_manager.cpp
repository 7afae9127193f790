/*
 * Paces interstitials with two flags and a timed routine, and passes banner requests on when they
 * change something. ShowInt closes the gate by clearing CanShow, and pause opens it again after
 * the drawn number of seconds.
 */
#include "state/ad_manager.h"

#include "platform/core/scene.h"
#include "platform/services/ad_provider.h"
#include "platform/services/internet_monitor.h"

namespace tf {

AdManager* AdManager::instance = nullptr;

void AdManager::awake() {
    instance = this;
    try {
        if (ctx().ads) ctx().ads->initialize();
    } catch (...) {
        // No advertisements then; the game runs on.
    }
}

void AdManager::start() {
    CanShow = true;
    isFirstTime = true;
}

bool AdManager::available() {
    return instance && instance->ctx().internet && instance->ctx().internet->isReachable();
}

void AdManager::ShowInt() {
    pf::AdProvider* ads = ctx().ads;
    // The first request returns without closing the gate, so the second one passes as well.
    if (isFirstTime) {
        if (ads) ads->showInterstitial();
        isFirstTime = false;
        return;
    }
    // Redrawn even for a request that is then dropped; the running pause keeps the seconds it was
    // given.
    runDumbTime = scene().random().range(MinimumToShowInt, MaxmumToShowInt);
    if (!CanShow) return;
    CanShow = false;
    startRoutine(pause(runDumbTime));
    if (ads) ads->showInterstitial();
}

pf::Routine AdManager::pause(int seconds) {
    co_await pf::WaitSeconds{static_cast<double>(seconds)};
    CanShow = true;
}

void AdManager::showBanner() {
    // The flag makes repeated requests harmless: the provider hears one call per change.
    if (isBannerShowing) return;
    isBannerShowing = true;
    if (ctx().ads) ctx().ads->showBanner(pf::BannerPosition::Bottom, pf::BannerType::Smart);
}

void AdManager::hideBanner() {
    if (!isBannerShowing) return;
    isBannerShowing = false;
    if (ctx().ads) ctx().ads->hideBanner();
}

}  // namespace tf
