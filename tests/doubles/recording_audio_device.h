#pragma once

#include <string>
#include <vector>

#include "platform/audio/silent_audio_device.h"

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

// A buffer of the stream a real device runs (2048 frames at 44.1 kHz), mixed while the stream
// ran: when it starts on the device's clock, and the one-shots that sound in it.
struct AudioBuffer {
    static constexpr double kSeconds = 2048.0 / 44100.0;
    double start = 0;
    std::vector<std::string> oneShots;
};

// The silent device, with every call and every buffer its stream would mix recorded for tests
// to read; recording can be turned off for long runs.
class RecordingAudioDevice : public SilentAudioDevice {
  public:
    explicit RecordingAudioDevice(bool record = true) : record_(record) {}

    void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    void setLoop(Voice voice, bool loop) override;
    void playOneShot(Voice voice, const AudioClip& clip, float volume) override;
    void update(float dt) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const std::vector<AudioBuffer>& buffers() const { return buffers_; }
    // Calls of one kind, in order.
    std::vector<AudioCall> callsOf(AudioCall::Kind kind) const;

  private:
    void record(AudioCall::Kind kind, Voice voice, std::string clip, float volume, bool loop);

    struct Heard {
        std::string clip;
        double start = 0, end = 0;
    };

    bool record_;
    std::vector<AudioCall> calls_;
    std::vector<Heard> oneShots_;
    std::vector<AudioBuffer> buffers_;
    double nextBuffer_ = -1;  // when the stream's next buffer starts
    double streamSeen_ = -1;  // the stream start nextBuffer_ counts from
};

}  // namespace pf
