#pragma once

namespace pf {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };

// An advertising network as the game sees it. Calls never throw to the caller's knowledge of
// a network; implementations may throw, and callers guard them.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void initialize() = 0;
    virtual void showInterstitial() = 0;
    virtual void showBanner(BannerPosition position, BannerType type) = 0;
    virtual void hideBanner() = 0;
};

}  // namespace pf
