#pragma once

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace pf {

class AudioClip;

// A sound source of the scene: a clip, a loop flag and a volume, on a voice of the context's
// audio device (silent without one: every call is then a no-op). One-shots play at the
// source's volume times their scale. Disabling the source stops its clip.
class AudioSource : public Component {
  public:
    const AudioClip* clip() const { return clip_; }
    void setClip(const AudioClip* clip) { clip_ = clip; }
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);

    void play();
    void stop();
    void playOneShot(const AudioClip* clip, float volumeScale = 1.f);
    bool isPlaying() const;

    AudioDevice::Voice voice() const { return voice_; }

    void onDisable() override;

  protected:
    void onAttach() override;

  private:
    AudioDevice* device() const { return voice_ >= 0 ? device_ : nullptr; }

    AudioDevice* device_ = nullptr;  // the context's when attached

    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.f;
    AudioDevice::Voice voice_ = -1;
};

}  // namespace pf
