/*
 * Turns a handle into its slot through Impl::of on each call and reads or writes the slot
 * directly; a null result makes the call do nothing or return zero. Settings are plain slot fields
 * that the engine reads as it advances. Sequence calls go to Impl::add with a start time taken
 * from the sequence's present state, so their order shapes the timeline.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_engine_impl.h"

namespace pf {

bool Tween::valid() const {
    return TweenEngine::Impl::of(*this) != nullptr;
}

bool Tween::isPlaying() const {
    const auto* s = TweenEngine::Impl::of(*this);
    return s && !s->paused;
}

float Tween::duration() const {
    const auto* s = TweenEngine::Impl::of(*this);
    return s ? static_cast<float>(s->duration) : 0.f;
}

float Tween::elapsed() const {
    const auto* s = TweenEngine::Impl::of(*this);
    return s ? static_cast<float>(s->elapsed) : 0.f;
}

// The delay is subtracted from elapsed after the start too, so changing it midway shifts the
// position: at elapsed 1.0, going from 0 to 0.5 moves active time back to 0.5.
Tween& Tween::delay(float seconds) {
    if (auto* s = TweenEngine::Impl::of(*this)) s->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::ease(Ease e) {
    if (auto* s = TweenEngine::Impl::of(*this)) s->ease = e;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto* s = TweenEngine::Impl::of(*this)) {
        s->loops = count;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::stepped(float seconds) {
    // The comparison also turns NaN into zero, which means no stepping.
    if (auto* s = TweenEngine::Impl::of(*this)) s->step = seconds > 0.f ? seconds : 0.0;
    return *this;
}

Tween& Tween::onStart(std::function<void()> f) {
    if (auto* s = TweenEngine::Impl::of(*this)) s->onStart = std::move(f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    if (auto* s = TweenEngine::Impl::of(*this)) s->onComplete = std::move(f);
    return *this;
}

void Tween::pause() {
    if (auto* s = TweenEngine::Impl::of(*this)) s->paused = true;
}

void Tween::play() {
    if (auto* s = TweenEngine::Impl::of(*this)) s->paused = false;
}

void Tween::kill(bool complete) {
    if (TweenEngine::Impl* m = TweenEngine::Impl::engineOf(*this)) m->kill(*this, complete);
}

// Starts at the total duration, not at the last child's end: after a 1 s append and a 3 s insert
// at 0, the next append starts at 3.
Sequence& Sequence::append(Tween t) {
    if (const auto* s = TweenEngine::Impl::of(handle_)) {
        TweenEngine::Impl::engineOf(handle_)->add(handle_.index_, handle_.generation_, t,
                                                  s->duration);
    }
    return *this;
}

Sequence& Sequence::join(Tween t) {
    if (const auto* s = TweenEngine::Impl::of(handle_)) {
        TweenEngine::Impl::engineOf(handle_)->add(handle_.index_, handle_.generation_, t,
                                                  s->lastStart);
    }
    return *this;
}

Sequence& Sequence::insert(float atTime, Tween t) {
    if (TweenEngine::Impl::of(handle_)) {
        TweenEngine::Impl::engineOf(handle_)->add(handle_.index_, handle_.generation_, t, atTime);
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto* s = TweenEngine::Impl::of(handle_)) {
        // Taken before the duration grows, so a join after the interval starts together with it.
        s->lastStart = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}

}  // namespace pf
