#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace tf {

// What the table asks of the hint display above it: whether a hint is on show, and to stop
// it; a card's fade can join the tweens a stop cuts short.
class HintControl : public pf::Component {
  public:
    bool isHintting = false;
    std::vector<pf::Tween> tweensToKillArr;

    virtual void stopHintAction() = 0;
};

}  // namespace tf
