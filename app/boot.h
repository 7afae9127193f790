#pragma once

namespace pf {
class SceneManager;
}

namespace tf {

// The start-up hook, run once per launch before the first scene loads: makes the advertising
// controller from its template and keeps it for the whole run.
class Boot {
public:
    static void Execute(pf::SceneManager& scenes);
    // The "AdManager" template's pacing of interstitials, in seconds.
    static constexpr int kMinimumToShowInt = 60;
    static constexpr int kMaxmumToShowInt = 120;
};

}  // namespace tf
