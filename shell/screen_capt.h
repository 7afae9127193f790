#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace tf {

// A development aid: the O key saves a screenshot "ScreenShot" + N + ".png" into the data
// directory, N the next number free there (0001, 0002, ...), so that none is written over.
// Once started it survives scene changes, so one copy serves every scene of the run.
class ScreenCapt : public pf::Component {
  public:
    // Told where the picture went (the game scene shows it); nothing on the splash.
    std::function<void(const std::string&)> saved;

    // What the player is told: the path with the home folder as "~", and a long folder cut
    // down to its last parts behind "...".
    static std::string savedText(std::string_view path, std::string_view home);
    static constexpr size_t kLongestPath = 48;

    void start() override;
    void update() override;
};

}  // namespace tf
