/*
 * Turns raw pointer, touch, key and wheel events into the state that one frame reads. The feeding
 * methods pass an Event to feed(), which applies it at once or puts it in the ring. apply() marks
 * the button or key it changed, mustWait() reads those marks, and beginFrame() clears them before
 * it drains the ring up to the first event that has to wait. releaseAll() bypasses the ring and
 * empties it.
 */
#include "platform/core/input.h"

namespace pf {

void Input::beginFrame() {
    down_ = false;
    up_ = false;
    pointerChanged_ = false;
    keysDown_.fill(false);
    keyChanged_.fill(false);
    wheel_ = {};
    // An ended touch stays readable through the frame it ended in and goes away here.
    if (touchEndedThisFrame_) {
        touchActive_ = false;
        touchEndedThisFrame_ = false;
    } else if (touchActive_ && touch_.phase == TouchPhase::Began) {
        touch_.phase = TouchPhase::Stationary;
    } else if (touchActive_ && touch_.phase == TouchPhase::Moved) {
        touch_.phase = TouchPhase::Stationary;
    }
    // Stopping at the first blocked event keeps the order. With Up, Down, Up waiting on a held
    // button, three frames take one each.
    while (count_ > 0 && !mustWait(queue_[head_])) {
        const Event e = queue_[head_];
        head_ = (head_ + 1) % queue_.size();
        --count_;
        apply(e);
    }
}

bool Input::mustWait(const Event& e) const {
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return keyChanged_[size_t(e.key)];
        case Kind::Wheel:
            return false;  // steps add up; only what waits before them holds them back
        default:
            // After a press or a release, the pointer stays where that happened for this frame.
            return pointerChanged_;
    }
}

void Input::feed(const Event& e) {
    // While events wait, even an unblocked one goes behind them if there is room, to keep the
    // order.
    if (count_ == 0 && !mustWait(e)) {
        apply(e);
        return;
    }
    if (count_ == queue_.size()) {
        apply(e);
        return;
    }
    // Head 60 with 10 waiting gives slot (60 + 10) % 64 = 6.
    queue_[(head_ + count_) % queue_.size()] = e;
    ++count_;
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Kind::Move:
            pointer_ = e.pos;
            mousePresent_ = true;
            break;
        case Kind::Down:
            mousePresent_ = true;
            press(e.pos);
            break;
        case Kind::Up:
            release(e.pos);
            break;
        case Kind::TouchDown:
            touchActive_ = true;
            // Left set, this would make the next beginFrame() drop the new touch.
            touchEndedThisFrame_ = false;
            touch_ = {e.pos, TouchPhase::Began};
            press(e.pos);
            break;
        case Kind::TouchMove:
            if (!touchActive_) return;
            // A move in the frame of the touch keeps Began, so the game still sees the start.
            if (touch_.phase != TouchPhase::Began) touch_.phase = TouchPhase::Moved;
            touch_.position = e.pos;
            pointer_ = e.pos;
            break;
        case Kind::TouchUp:
            if (!touchActive_) return;
            touch_ = {e.pos, TouchPhase::Ended};
            touchEndedThisFrame_ = true;
            release(e.pos);
            break;
        case Kind::KeyDown:
            // Key repeats while held are not new presses.
            if (!keysHeld_[size_t(e.key)]) {
                keysDown_[size_t(e.key)] = true;
                keyChanged_[size_t(e.key)] = true;
            }
            keysHeld_[size_t(e.key)] = true;
            break;
        case Kind::KeyUp:
            if (keysHeld_[size_t(e.key)]) keyChanged_[size_t(e.key)] = true;
            keysHeld_[size_t(e.key)] = false;
            break;
        case Kind::Wheel:
            wheel_ = wheel_ + e.pos;
            break;
    }
}

void Input::press(Vec2 at) {
    pointer_ = at;
    if (!held_) {
        down_ = true;
        pointerChanged_ = true;
    }
    held_ = true;
}

void Input::release(Vec2 at) {
    pointer_ = at;
    if (held_) {
        up_ = true;
        pointerChanged_ = true;
    }
    held_ = false;
}

void Input::pointerMove(Vec2 screen) {
    feed({Kind::Move, 0, screen});
}

void Input::pointerDown(Vec2 screen) {
    feed({Kind::Down, 0, screen});
}

void Input::pointerUp(Vec2 screen) {
    feed({Kind::Up, 0, screen});
}

void Input::touchDown(Vec2 screen) {
    feed({Kind::TouchDown, 0, screen});
}

void Input::touchMove(Vec2 screen) {
    feed({Kind::TouchMove, 0, screen});
}

void Input::touchUp(Vec2 screen) {
    feed({Kind::TouchUp, 0, screen});
}

void Input::keyDown(Key k) {
    const int i = keyIndex(k);
    // The event carries the place in kKeyList, not the key code; keys not listed are ignored.
    if (i >= 0) feed({Kind::KeyDown, i, {}});
}

void Input::keyUp(Key k) {
    const int i = keyIndex(k);
    if (i >= 0) feed({Kind::KeyUp, i, {}});
}

void Input::wheel(Vec2 steps) {
    feed({Kind::Wheel, 0, steps});
}

void Input::releaseKeys() {
    for (Key k : kKeyList) keyUp(k);
}

void Input::releaseAll() {
    count_ = 0;
    head_ = 0;
    if (held_) up_ = true;
    held_ = false;
    keysHeld_.fill(false);
    if (touchActive_) {
        // The touch is still reported, as Ended, and the next beginFrame() removes it.
        touch_.phase = TouchPhase::Ended;
        touchEndedThisFrame_ = true;
    }
}

}  // namespace pf
