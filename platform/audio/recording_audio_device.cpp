/*
 * Simulates voices against a clock that only update() moves, and logs the calls that act on a
 * voice. A voice number is an index into voices_, which never shrinks, so it stays valid for the
 * device's life. play() sets a voice's length and position, update() advances the position and
 * ends the voice, and find() returns null for an unknown number, which leaves the call logged but
 * without effect.
 */
#include "platform/audio/recording_audio_device.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/audio/audio_clip.h"

namespace pf {

AudioDevice::Voice RecordingAudioDevice::createVoice() {
    voices_.emplace_back();
    return Voice(voices_.size() - 1);
}

// The pointer holds only until the next createVoice(), which may move the elements.
RecordingAudioDevice::VoiceState* RecordingAudioDevice::find(Voice voice) {
    return voice >= 0 && size_t(voice) < voices_.size() ? &voices_[size_t(voice)] : nullptr;
}

const RecordingAudioDevice::VoiceState* RecordingAudioDevice::find(Voice voice) const {
    return voice >= 0 && size_t(voice) < voices_.size() ? &voices_[size_t(voice)] : nullptr;
}

void RecordingAudioDevice::record(AudioCall::Kind kind, Voice voice, std::string clip, float volume,
                                  bool loop) {
    if (record_) calls_.push_back({clock_, voice, kind, std::move(clip), volume, loop});
}

void RecordingAudioDevice::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    record(AudioCall::Kind::Play, voice, clip.name(), volume, loop);
    VoiceState* v = find(voice);
    if (!v) return;
    v->clip = clip.name();
    // 22050 frames at 44100 Hz last 0.5 seconds; the floor of 1 avoids dividing by a zero rate.
    v->length = double(clip.frames()) / std::max(1, clip.sampleRate());
    v->position = 0;
    v->volume = volume;
    v->loop = loop;
    v->playing = loop || v->length > 0;
}

void RecordingAudioDevice::stop(Voice voice) {
    VoiceState* v = find(voice);
    record(AudioCall::Kind::Stop, voice, v ? v->clip : std::string(), v ? v->volume : 0.f,
           v && v->loop);
    if (v) v->playing = false;
}

bool RecordingAudioDevice::isPlaying(Voice voice) const {
    const VoiceState* v = find(voice);
    return v && v->playing;
}

void RecordingAudioDevice::setVolume(Voice voice, float volume) {
    VoiceState* v = find(voice);
    record(AudioCall::Kind::Volume, voice, v ? v->clip : std::string(), volume, v && v->loop);
    if (v) v->volume = volume;
}

void RecordingAudioDevice::setLoop(Voice voice, bool loop) {
    VoiceState* v = find(voice);
    record(AudioCall::Kind::Loop, voice, v ? v->clip : std::string(), v ? v->volume : 0.f, loop);
    if (v) v->loop = loop;
}

void RecordingAudioDevice::playOneShot(Voice voice, const AudioClip& clip, float volume) {
    // Voice state is untouched, so a one-shot neither shows in isPlaying() nor shortens
    // secondsUntilChange().
    record(AudioCall::Kind::OneShot, voice, clip.name(), volume, false);
}

double RecordingAudioDevice::secondsUntilChange() const {
    double due = AudioDevice::secondsUntilChange();
    for (const VoiceState& v : voices_) {
        // Looping voices have no end to wait for; with 2.0 and 0.5 seconds left on two others, the
        // result is 0.5.
        if (v.playing && !v.loop) due = std::min(due, std::max(0.0, v.length - v.position));
    }
    return due;
}

void RecordingAudioDevice::update(float dt) {
    // The negated test also turns away NaN, which would otherwise spoil the clock for good.
    if (!(dt > 0.f)) return;
    clock_ += dt;
    for (VoiceState& v : voices_) {
        if (!v.playing) continue;
        v.position += dt;
        if (v.loop) {
            // Keeps the overshoot: 2.3 seconds into a 2 second clip becomes 0.3. A zero length is
            // skipped because fmod would give NaN.
            if (v.length > 0) v.position = std::fmod(v.position, v.length);
        } else if (v.position >= v.length) {
            v.playing = false;
            v.position = 0;
        }
    }
}

std::vector<AudioCall> RecordingAudioDevice::callsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const AudioCall& c) { return c.kind == kind; });
    return out;
}

std::string RecordingAudioDevice::clipOn(Voice voice) const {
    const VoiceState* v = find(voice);
    return v ? v->clip : std::string();
}

float RecordingAudioDevice::volumeOf(Voice voice) const {
    const VoiceState* v = find(voice);
    return v ? v->volume : 0.f;
}

double RecordingAudioDevice::positionOf(Voice voice) const {
    const VoiceState* v = find(voice);
    return v && v->playing ? v->position : 0.0;
}

}  // namespace pf
