#pragma once

#include "platform/core/component.h"

namespace tf {

// A development aid: the O key saves a screenshot "ScreenShot" + N + ".png" (N random,
// 0..999) into the data directory. Once started it survives scene changes, so one copy serves
// every scene of the run.
class ScreenCapt : public pf::Component {
  public:
    void start() override;
    void update() override;
};

}  // namespace tf
