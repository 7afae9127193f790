#pragma once

#include "platform/core/component.h"

namespace tf {

// Makes its node follow the mouse in place of the system cursor, which is hidden while the
// component is enabled. The node's world position is set in screen pixels, so it suits a node
// on a screen-space canvas.
class FollowMouse : public pf::Component {
  public:
    ~FollowMouse() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void showCursor(bool visible);
};

}  // namespace tf
