/*
 * Turns each co_await into a record of the wait in the promise and then suspends; clearing armed
 * tells the owner to work out a new end for it.
 */
#include "platform/core/routine.h"

namespace pf {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Scaled;
    seconds = w.seconds;
    armed = false;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::Real;
    seconds = w.seconds;
    armed = false;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    seconds = 0;
    armed = false;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    // No clock is involved: the scene polls the flag.
    wait = WaitKind::Until;
    flag = w.flag;
    armed = false;
    return {};
}

}  // namespace pf
