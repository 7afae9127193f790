#pragma once

#include "platform/core/component.h"

namespace tf {

// A development aid: the O key saves a screenshot "ScreenShot" + N + ".png" (N random,
// 0..999) into the data directory.
class ScreenCapt : public pf::Component {
  public:
    void update() override;
};

}  // namespace tf
