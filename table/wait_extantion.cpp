/*
 * Runs an action after a delay through a routine on the given component; without a component the
 * action is dropped at once.
 */
#include "table/wait_extantion.h"

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace tf {

namespace {
pf::Routine waitThenRun(double delay, std::function<void()> action) {
    co_await pf::WaitRealSeconds{delay};
    if (action) action();
}
}  // namespace

void WaitExtantion::Wait(pf::Component* mono, float delay, std::function<void()> action) {
    if (!mono) return;
    mono->startRoutine(waitThenRun(delay, std::move(action)));
}

}  // namespace tf
