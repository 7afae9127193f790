#pragma once

#include <vector>

#include "platform/services/ad_provider.h"

namespace pf {

// Test double: records every call in order and, when told to, throws std::runtime_error from
// each call after recording it (for callers that must swallow a network's exceptions).
class RecordingAdProvider : public AdProvider {
  public:
    enum class Kind { Initialize, ShowInterstitial, ShowBanner, HideBanner };
    struct Call {
        Kind kind;
        BannerPosition position = BannerPosition::Bottom;  // ShowBanner only
        BannerType type = BannerType::Standard;            // ShowBanner only
        bool operator==(const Call&) const = default;
    };

    void initialize() override;
    void showInterstitial() override;
    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override;

    void setThrowing(bool throwing) { throwing_ = throwing; }
    const std::vector<Call>& calls() const { return calls_; }
    int count(Kind kind) const;
    void clear() { calls_.clear(); }

  private:
    void record(Call call);

    std::vector<Call> calls_;
    bool throwing_ = false;
};

}  // namespace pf
