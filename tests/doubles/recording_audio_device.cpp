/*
 * Logs each call with the device's clock, then hands it to the silent device, which keeps the
 * voices' state. Logging comes first, so an entry describes the voice as it was before the call.
 * On update it also works out which stream buffers began and which one-shots sound in them.
 */
#include "tests/doubles/recording_audio_device.h"

#include <algorithm>
#include <iterator>

#include "platform/audio/audio_clip.h"

namespace pf {

void RecordingAudioDevice::record(AudioCall::Kind kind, Voice voice, std::string clip, float volume,
                                  bool loop) {
    if (record_) calls_.push_back({now(), voice, kind, std::move(clip), volume, loop});
}

void RecordingAudioDevice::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    record(AudioCall::Kind::Play, voice, clip.name(), volume, loop);
    SilentAudioDevice::play(voice, clip, loop, volume);
}

void RecordingAudioDevice::stop(Voice voice) {
    // Read before the base class stops the voice, so the entry tells what was cut off.
    record(AudioCall::Kind::Stop, voice, clipOn(voice), volumeOf(voice), loopOf(voice));
    SilentAudioDevice::stop(voice);
}

void RecordingAudioDevice::setVolume(Voice voice, float volume) {
    record(AudioCall::Kind::Volume, voice, clipOn(voice), volume, loopOf(voice));
    SilentAudioDevice::setVolume(voice, volume);
}

void RecordingAudioDevice::setLoop(Voice voice, bool loop) {
    record(AudioCall::Kind::Loop, voice, clipOn(voice), volumeOf(voice), loop);
    SilentAudioDevice::setLoop(voice, loop);
}

void RecordingAudioDevice::playOneShot(Voice voice, const AudioClip& clip, float volume) {
    record(AudioCall::Kind::OneShot, voice, clip.name(), volume, false);
    SilentAudioDevice::playOneShot(voice, clip, volume);
    // A one-shot at zero volume is logged as a call but never counts as heard in a buffer.
    if (record_ && volume > 0.f) oneShots_.push_back({clip.name(), now(), now() + clip.length()});
}

void RecordingAudioDevice::update(float dt) {
    // Asked before the base class advances, so a stream that starts later does not count for this
    // step.
    const bool was = streaming();
    SilentAudioDevice::update(dt);
    if (!record_ || !was || !(dt > 0.f)) return;
    // A new stream start restarts the buffer grid from that moment.
    if (streamingSince() != streamSeen_) {
        streamSeen_ = streamingSince();
        nextBuffer_ = streamSeen_;
    }
    // The buffers that began while the stream ran over this step.
    for (; nextBuffer_ < now(); nextBuffer_ += AudioBuffer::kSeconds) {
        // With a stream from 0 and a step of 0.1 s, buffers start at 0, 0.046 and 0.093; the next,
        // at 0.139, waits for a later step.
        AudioBuffer b{nextBuffer_, {}};
        for (const Heard& h : oneShots_) {
            // Any overlap counts: a one-shot from 0.05 to 0.10 is in the buffers at 0.046 and
            // 0.093, not in the one at 0.
            if (h.start < b.start + AudioBuffer::kSeconds && h.end > b.start)
                b.oneShots.push_back(h.clip);
        }
        buffers_.push_back(std::move(b));
    }
}

std::vector<AudioCall> RecordingAudioDevice::callsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const AudioCall& c) { return c.kind == kind; });
    return out;
}

}  // namespace pf
