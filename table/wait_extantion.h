#pragma once

#include <functional>

namespace pf {
class Component;
}

namespace tf {

// Delayed actions on real (wall-clock) time, owned by a component: the action runs once in the
// first frame after `delay` seconds, unless the component's node is deactivated first.
class WaitExtantion {
  public:
    static void Wait(pf::Component* mono, float delay, std::function<void()> action);
};

}  // namespace tf
