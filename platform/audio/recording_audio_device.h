#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace pf {

// One call made on a RecordingAudioDevice.
struct AudioCall {
    enum class Kind { Play, Stop, OneShot, Volume, Loop };
    double time = 0;  // the device's clock when called
    AudioDevice::Voice voice = -1;
    Kind kind = Kind::Play;
    std::string clip;  // the clip played, or the one on the voice at the time
    float volume = 0;  // the volume given, or the voice's
    bool loop = false;
};

// A device without sound that keeps the time a real one would: a voice plays from play()
// until its clip's length has gone by on the device's clock (advanced by update()), never
// ends while looping, and stops at stop(). Turning looping off lets the current pass finish.
// Every call is recorded for tests to read; recording can be turned off for long runs.
class RecordingAudioDevice : public AudioDevice {
  public:
    explicit RecordingAudioDevice(bool record = true) : record_(record) {}

    Voice createVoice() override;
    void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setLoop(Voice voice, bool loop) override;
    void playOneShot(Voice voice, const AudioClip& clip, float volume) override;
    void update(float dt) override;
    double secondsUntilChange() const override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<AudioCall> callsOf(AudioCall::Kind kind) const;
    double now() const { return clock_; }
    int voiceCount() const { return int(voices_.size()); }
    // Name of the clip on a voice (also after it ended), empty when none.
    std::string clipOn(Voice voice) const;
    float volumeOf(Voice voice) const;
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
    void record(AudioCall::Kind kind, Voice voice, std::string clip, float volume, bool loop);

    bool record_;
    double clock_ = 0;
    std::vector<VoiceState> voices_;
    std::vector<AudioCall> calls_;
};

}  // namespace pf
