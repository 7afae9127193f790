#include "platform/core/input.h"

namespace pf {

void Input::beginFrame() {
    down_ = false;
    up_ = false;
    keysDown_.fill(false);
    if (touchEndedThisFrame_) {
        touchActive_ = false;
        touchEndedThisFrame_ = false;
    } else if (touchActive_ && touch_.phase == TouchPhase::Began) {
        touch_.phase = TouchPhase::Stationary;
    } else if (touchActive_ && touch_.phase == TouchPhase::Moved) {
        touch_.phase = TouchPhase::Stationary;
    }
}

void Input::pointerMove(Vec2 screen) {
    pointer_ = screen;
    mousePresent_ = true;
}

void Input::pointerDown(Vec2 screen) {
    pointer_ = screen;
    mousePresent_ = true;
    if (!held_) down_ = true;
    held_ = true;
}

void Input::pointerUp(Vec2 screen) {
    pointer_ = screen;
    if (held_) up_ = true;
    held_ = false;
}

void Input::touchDown(Vec2 screen) {
    touchActive_ = true;
    touchEndedThisFrame_ = false;
    touch_ = {screen, TouchPhase::Began};
    pointer_ = screen;
    if (!held_) down_ = true;
    held_ = true;
}

void Input::touchMove(Vec2 screen) {
    if (!touchActive_) return;
    if (touch_.phase != TouchPhase::Began) touch_.phase = TouchPhase::Moved;
    touch_.position = screen;
    pointer_ = screen;
}

void Input::touchUp(Vec2 screen) {
    if (!touchActive_) return;
    touch_ = {screen, TouchPhase::Ended};
    touchEndedThisFrame_ = true;
    pointer_ = screen;
    if (held_) up_ = true;
    held_ = false;
}

void Input::keyDown(Key k) {
    int i = keyIndex(k);
    if (i < 0) return;
    if (!keysHeld_[i]) keysDown_[i] = true;
    keysHeld_[i] = true;
}

void Input::keyUp(Key k) {
    int i = keyIndex(k);
    if (i < 0) return;
    keysHeld_[i] = false;
}

void Input::releaseAll() {
    if (held_) up_ = true;
    held_ = false;
    keysHeld_.fill(false);
    if (touchActive_) {
        touch_.phase = TouchPhase::Ended;
        touchEndedThisFrame_ = true;
    }
}

}  // namespace pf
