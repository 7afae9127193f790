#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace pf {

// A device without sound that keeps the time a real one would: a voice plays from play()
// until its clip's length has gone by on the device's clock (advanced by update()), never
// ends while looping, and stops at stop(). Turning looping off lets the current pass finish.
// What a machine with no sound plays on, so that music still ends and moves on.
class SilentAudioDevice : public AudioDevice {
  public:
    Voice createVoice() override;
    void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setLoop(Voice voice, bool loop) override;
    void playOneShot(Voice voice, const AudioClip& clip, float volume) override;
    void update(float dt) override;
    double secondsUntilChange() const override;

    double now() const { return clock_; }
    int voiceCount() const { return int(voices_.size()); }
    // Name of the clip on a voice (also after it ended), empty when none.
    std::string clipOn(Voice voice) const;
    float volumeOf(Voice voice) const;
    bool loopOf(Voice voice) const;
    // Seconds into the clip on a voice that is playing, 0 otherwise.
    double positionOf(Voice voice) const;

  private:
    struct VoiceState {
        std::string clip;
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };

    VoiceState* find(Voice voice);
    const VoiceState* find(Voice voice) const;

    double clock_ = 0;
    std::vector<VoiceState> voices_;
};

}  // namespace pf
