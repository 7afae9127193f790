#pragma once

// Small helpers for watching windows open and close frame by frame.

#include <cmath>
#include <functional>
#include <string>

#include "tests/doubles/recording_audio_device.h"
#include "platform/core/input.h"
#include "tests/support/game_harness.h"

namespace tf::steps {

// Whole frames of 1/60 s in `seconds`.
inline int frames(float seconds) {
    return static_cast<int>(std::lround(seconds / GameHarness::kFrame));
}

// One-shots of a clip so far.
inline int oneShots(GameHarness& h, const std::string& clip) {
    int n = 0;
    for (const auto& c : h.audio().callsOf(pf::AudioCall::Kind::OneShot))
        n += c.clip == clip ? 1 : 0;
    return n;
}

// The back key pressed for one frame (the frame in which the game sees it), released after.
inline void backKeyFrame(GameHarness& h) {
    h.ctx().input.keyDown(pf::Key::Escape);
    h.step();
    h.ctx().input.keyUp(pf::Key::Escape);
}

// Steps until `done` holds and answers how many frames that took (limit + 1 if never).
inline int framesUntil(GameHarness& h, const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
        h.step();
        if (done()) return i;
    }
    return limit + 1;
}

}  // namespace tf::steps
