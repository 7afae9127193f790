#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_stream_gate.h"

namespace pf {

// A device without sound that keeps the time a real one would: a voice plays from play()
// until its clip's length has gone by on the device's clock (advanced by update()), never
// ends while looping, and stops at stop(). Turning looping off lets the current pass finish.
// A voice at volume 0 holds its place until it is turned up again. It also keeps the stream a
// real device would run (see AudioStreamGate): started by the first sound that can be heard,
// stopped a moment after the last.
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
    // Whether a real device's stream would run now, and since when (the device's clock).
    bool streaming() const { return gate_.running(); }
    double streamingSince() const { return streamingSince_; }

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
    bool audible() const;
    void wake();

    double clock_ = 0;
    std::vector<VoiceState> voices_;
    std::vector<double> oneShotsLeft_;  // seconds left of each one-shot that can be heard
    AudioStreamGate gate_;
    double streamingSince_ = 0;
};

}  // namespace pf
