#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace pf {

class TweenEngine;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutBack
};
enum class LoopType { Restart, Yoyo };

// Weak handle to a tween or a sequence. Every operation on a handle whose tween has completed
// or been killed (or on a default-constructed handle) is a safe no-op.
//
// Settings (delay, ease, loops, callbacks) are meant to be chained right after creation, in the
// same frame. A tween starts once its delay has passed: then it reads its start value, calls
// onStart, and moves. Tweens advance on scaled game time.
class Tween {
  public:
    Tween() = default;

    bool valid() const;      // neither completed nor killed
    bool isPlaying() const;  // valid and not paused
    float duration() const;  // of one loop, without the delay
    float elapsed() const;   // time since creation, delay included

    Tween& delay(float seconds);
    Tween& ease(Ease e);
    // loops: number of cycles, -1 for endless. Yoyo runs every other cycle backwards.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // The value moves on only every `seconds` of the tween's time (0: every frame). A loop
    // that only decorates looks the same at a lower rate, and frames in between draw nothing.
    Tween& stepped(float seconds);
    Tween& onStart(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);

    void pause();
    void play();
    // Stops the tween where it is. With complete = true it first jumps to its end value and
    // runs onComplete.
    void kill(bool complete = false);

    bool operator==(const Tween& o) const {
        return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
    }

  private:
    friend class TweenEngine;
    friend class Sequence;
    Tween(TweenEngine* e, uint32_t index, uint32_t generation)
        : engine_(e), index_(index), generation_(generation) {}

    TweenEngine* engine_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens. A tween added to a sequence is driven by it and no longer runs on its
// own. The sequence itself is a tween: delay, loops, callbacks, pause and kill apply to it.
// Set a child up before adding it: its delay and loops (endless counts as one) fix its place.
// A child's onStart runs once; its onComplete each time the sequence plays it to its end going
// forward. Restart loops put every child back to the value it started from the first time.
class Sequence {
  public:
    Sequence() = default;

    Sequence& append(Tween t);  // starts when everything before it has ended
    Sequence& join(Tween t);    // starts together with the last appended tween
    Sequence& insert(float atTime, Tween t);
    Sequence& appendInterval(float seconds);

    Tween& tween() { return handle_; }
    operator Tween() const { return handle_; }

    Sequence& delay(float s) {
        handle_.delay(s);
        return *this;
    }
    Sequence& loops(int count, LoopType type = LoopType::Restart) {
        handle_.loops(count, type);
        return *this;
    }
    Sequence& onStart(std::function<void()> f) {
        handle_.onStart(std::move(f));
        return *this;
    }
    Sequence& onComplete(std::function<void()> f) {
        handle_.onComplete(std::move(f));
        return *this;
    }
    void pause() { handle_.pause(); }
    void play() { handle_.play(); }
    void kill(bool complete = false) { handle_.kill(complete); }
    bool valid() const { return handle_.valid(); }

  private:
    friend class TweenEngine;
    explicit Sequence(Tween h) : handle_(h) {}
    Tween handle_;
};

}  // namespace pf
