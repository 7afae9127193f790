/*
 * Supplies a shared stop flag and a thread that joins itself where the library has neither.
 * stop_source creates one atomic flag, and its copies and the tokens it hands out point to that
 * same flag. jthread keeps a source beside its thread and passes a token to a callable that takes
 * one first. Stopping is cooperative: the callable has to poll its token, or the join waits until
 * it ends by itself.
 */
#pragma once

// What an older libc++ (the one the WebAssembly toolchain ships, 13) lacks of C++20 and the game
// uses: <coroutine> (it has the experimental one), std::stop_token and std::jthread, and
// std::bit_cast. Elsewhere this header only includes the standard headers.

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <atomic>
#include <cstring>
#include <experimental/coroutine>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    // The builtin works in constant expressions, where a memcpy would not.
    return __builtin_bit_cast(To, from);
}

// A stop request shared by a source and its tokens; no stop callbacks (none are used).
class stop_token {
  public:
    stop_token() = default;
    // A default-made token has no flag and reports no stop.
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    bool stop_possible() const noexcept { return state_ != nullptr; }

  private:
    friend class stop_source;
    explicit stop_token(shared_ptr<atomic<bool>> s) : state_(std::move(s)) {}
    shared_ptr<atomic<bool>> state_;
};

class stop_source {
  public:
    stop_source() : state_(make_shared<atomic<bool>>(false)) {}
    // exchange returns the old value, so only the first request on a flag returns true.
    bool request_stop() noexcept { return state_ && !state_->exchange(true); }
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    stop_token get_token() const noexcept { return stop_token(state_); }

  private:
    shared_ptr<atomic<bool>> state_;
};

class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) {
        // Tested with decayed types because thread calls the callable with its own decayed copies.
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>) {
            thread_ = thread(std::forward<F>(f), source_.get_token(), std::forward<Args>(args)...);
        } else {
            thread_ = thread(std::forward<F>(f), std::forward<Args>(args)...);
        }
    }
    ~jthread() { stopAndJoin(); }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (this != &other) {
            // Assigning over a joinable std::thread calls std::terminate, so the old one is ended
            // first; this blocks until it has finished.
            stopAndJoin();
            thread_ = std::move(other.thread_);
            source_ = std::move(other.source_);
        }
        return *this;
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    bool request_stop() noexcept { return source_.request_stop(); }
    stop_token get_stop_token() const noexcept { return source_.get_token(); }
    stop_source get_stop_source() const noexcept { return source_; }

  private:
    void stopAndJoin() {
        // Covers a default-made, moved-from, joined or detached thread, on which join() would
        // throw.
        if (!thread_.joinable()) return;
        // Requested before the join, or a callable that loops until told to stop would never
        // return.
        source_.request_stop();
        thread_.join();
    }
    stop_source source_;
    thread thread_;
};

}  // namespace std

#else

#include <bit>
#include <coroutine>
#include <stop_token>
#include <thread>

#endif
