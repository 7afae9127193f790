#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/core/std_compat.h"

namespace pf {

// Awaitables for routines. A routine resumes in the first frame whose clock has reached the
// wait's end, never in the frame the wait began.
struct WaitSeconds {  // scaled game time
    double seconds;
};
struct WaitRealSeconds {  // unscaled wall-clock time
    double seconds;
};
struct NextFrame {};
// Waits until *flag is true. The flag must outlive the wait. (A flag rather than a callable:
// awaitables here stay trivially destructible, which GCC 12's coroutines need of temporaries in
// a co_await expression.)
struct WaitUntil {
    const bool* flag;
};

// A wait across frames, written as a C++20 coroutine and owned by a component
// (Component::startRoutine). It runs eagerly up to its first wait, like a call.
class Routine {
  public:
    enum class WaitKind { None, Scaled, Real, Frame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;      // length of a timed wait
        double until = 0.0;        // clock value at which it ends, set when the owner arms it
        long long armedFrame = 0;  // frame in which it was armed; it cannot end in that one
        bool armed = false;
        const bool* flag = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

  private:
    Handle handle_{};
};

}  // namespace pf
