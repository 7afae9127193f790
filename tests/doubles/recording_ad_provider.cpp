/*
 * Every provider call becomes one Call appended by record(), and count() later tallies that list
 * by kind.
 */
#include "tests/doubles/recording_ad_provider.h"

#include <algorithm>
#include <stdexcept>

namespace pf {

void RecordingAdProvider::initialize() {
    record({Kind::Initialize});
}
void RecordingAdProvider::showInterstitial() {
    record({Kind::ShowInterstitial});
}
void RecordingAdProvider::showBanner(BannerPosition position, BannerType type) {
    record({Kind::ShowBanner, position, type});
}
void RecordingAdProvider::hideBanner() {
    record({Kind::HideBanner});
}

int RecordingAdProvider::count(Kind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [kind](const Call& c) { return c.kind == kind; }));
}

void RecordingAdProvider::record(Call call) {
    // Stored before the throw, so a failing call still shows in calls() and count(); the exception
    // then leaves through the public method that was called.
    calls_.push_back(call);
    if (throwing_) throw std::runtime_error("advertising network failure");
}

}  // namespace pf
