/*
 * Tells a device when to start its stream and when to stop it. quietSince_ holds the time of the
 * first silent settle(); negative means no silence is being timed.
 */
#include "platform/audio/audio_stream_gate.h"

#include <algorithm>
#include <limits>

namespace pf {

bool AudioStreamGate::wake() {
    quietSince_ = -1;
    if (running_) return false;
    running_ = true;
    return true;
}

bool AudioStreamGate::settle(bool audible, double now) {
    if (!running_) return false;
    if (audible) {
        quietSince_ = -1;
        return false;
    }
    // Silence first seen at 5.0 stops the stream at the first silent call from 6.0 on.
    if (quietSince_ < 0) quietSince_ = now;
    if (now - quietSince_ < kLinger) return false;
    stopped();
    return true;
}

double AudioStreamGate::secondsUntilStop(double now) const {
    if (!running_ || quietSince_ < 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, quietSince_ + kLinger - now);
}

void AudioStreamGate::stopped() {
    running_ = false;
    quietSince_ = -1;
}

}  // namespace pf
