/*
 * Plays nothing but keeps the time of voices and one-shots on a clock that update() moves. Calls
 * that make something audible wake the gate; update() advances and ends sounds, then lets the gate
 * settle on what is left. A voice is an index into voices_, and find() gives null for one out of
 * range.
 */
#include "platform/audio/silent_audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace pf {

AudioDevice::Voice SilentAudioDevice::createVoice() {
    voices_.emplace_back();
    return Voice(voices_.size() - 1);
}

SilentAudioDevice::VoiceState* SilentAudioDevice::find(Voice voice) {
    return voice >= 0 && size_t(voice) < voices_.size() ? &voices_[size_t(voice)] : nullptr;
}

const SilentAudioDevice::VoiceState* SilentAudioDevice::find(Voice voice) const {
    return voice >= 0 && size_t(voice) < voices_.size() ? &voices_[size_t(voice)] : nullptr;
}

void SilentAudioDevice::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    VoiceState* v = find(voice);
    if (!v) return;
    v->clip = clip.name();
    // A rate of zero counts as 1, so the division holds; 44100 frames at 22050 last 2 seconds.
    v->length = double(clip.frames()) / std::max(1, clip.sampleRate());
    v->position = 0;
    v->volume = volume;
    v->loop = loop;
    // An empty clip plays only when looped, and then has no end to reach until the loop is turned
    // off.
    v->playing = loop || v->length > 0;
    if (v->playing && volume > 0.f) wake();
}

void SilentAudioDevice::stop(Voice voice) {
    if (VoiceState* v = find(voice)) v->playing = false;
}

bool SilentAudioDevice::isPlaying(Voice voice) const {
    const VoiceState* v = find(voice);
    return v && v->playing;
}

void SilentAudioDevice::setVolume(Voice voice, float volume) {
    VoiceState* v = find(voice);
    if (!v) return;
    v->volume = volume;
    if (v->playing && volume > 0.f) wake();
}

void SilentAudioDevice::setLoop(Voice voice, bool loop) {
    if (VoiceState* v = find(voice)) v->loop = loop;
}

void SilentAudioDevice::playOneShot(Voice /*voice*/, const AudioClip& clip, float volume) {
    const double length = double(clip.frames()) / std::max(1, clip.sampleRate());
    // Written as negations so that NaN is turned away too.
    if (!(volume > 0.f) || !(length > 0)) return;
    oneShotsLeft_.push_back(length);
    wake();
}

bool SilentAudioDevice::audible() const {
    return !oneShotsLeft_.empty() || std::any_of(voices_.begin(), voices_.end(), [](const auto& v) {
               return v.playing && v.volume > 0.f;
           });
}

void SilentAudioDevice::wake() {
    // A sound that comes while the stream still runs leaves the start time as it was.
    if (gate_.wake()) streamingSince_ = clock_;
}

double SilentAudioDevice::secondsUntilChange() const {
    double due = gate_.secondsUntilStop(clock_);
    // Looping and muted voices are passed over, since update() does not end them.
    for (const VoiceState& v : voices_) {
        if (v.playing && !v.loop && v.volume > 0.f)
            due = std::min(due, std::max(0.0, v.length - v.position));
    }
    for (const double left : oneShotsLeft_) due = std::min(due, left);
    return due;
}

void SilentAudioDevice::update(float dt) {
    if (!(dt > 0.f)) return;
    clock_ += dt;
    for (VoiceState& v : voices_) {
        // A muted voice stands still: it stays playing and goes on from the same position once its
        // volume is raised.
        if (!v.playing || !(v.volume > 0.f)) continue;
        v.position += dt;
        if (v.loop) {
            // The overshoot is kept: 2.5 in a loop of 2 seconds becomes 0.5. A length of zero
            // would make fmod give NaN.
            if (v.length > 0) v.position = std::fmod(v.position, v.length);
        } else if (v.position >= v.length) {
            v.playing = false;
            v.position = 0;
        }
    }
    for (double& left : oneShotsLeft_) left -= dt;
    std::erase_if(oneShotsLeft_, [](double left) { return left <= 0; });
    // Comes last, so that sounds ended in this step no longer count as audible and the silence is
    // timed from the new clock.
    gate_.settle(audible(), clock_);
}

std::string SilentAudioDevice::clipOn(Voice voice) const {
    const VoiceState* v = find(voice);
    return v ? v->clip : std::string();
}

float SilentAudioDevice::volumeOf(Voice voice) const {
    const VoiceState* v = find(voice);
    return v ? v->volume : 0.f;
}

bool SilentAudioDevice::loopOf(Voice voice) const {
    const VoiceState* v = find(voice);
    return v && v->loop;
}

double SilentAudioDevice::positionOf(Voice voice) const {
    const VoiceState* v = find(voice);
    return v && v->playing ? v->position : 0.0;
}

}  // namespace pf
