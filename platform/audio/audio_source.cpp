/*
 * Drives one device voice from a scene component. Attaching must come first, since it fetches the
 * device and creates the voice; before that, device() is null, so volume and loop changes stay in
 * the fields until play() passes them on.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/core/scene.h"

namespace pf {

void AudioSource::onAttach() {
    device_ = scene().ctx().audio;
    if (device_) voice_ = device_->createVoice();
}

void AudioSource::onDisable() {
    if (isPlaying()) stop();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* d = device()) d->setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (AudioDevice* d = device()) d->setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (AudioDevice* d = device(); d && clip_) d->play(voice_, *clip_, loop_, volume_);
}

void AudioSource::stop() {
    if (AudioDevice* d = device()) d->stop(voice_);
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
    if (AudioDevice* d = device(); d && clip) {
        // Clamped after scaling: volume 0.5 with scale 3 gives 1.5, played at 1.
        d->playOneShot(voice_, *clip, std::clamp(volume_ * volumeScale, 0.f, 1.f));
    }
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = device();
    return d && d->isPlaying(voice_);
}

}  // namespace pf
