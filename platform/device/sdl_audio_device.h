#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_stream_gate.h"
#include "platform/audio/silent_audio_device.h"

struct Mix_Chunk;

namespace pf {

// Sound through SDL_mixer at 44.1 kHz, 16-bit stereo: one mixer channel per voice and a pool of
// channels for one-shots (the oldest is cut when all are busy). Each clip is converted to the
// mixer's format once and kept; a clip already in that format is played where it lies, so
// clips must outlive the device (or at least their playing).
//
// The mixer's stream runs only while something can be heard (AudioStreamGate): it is opened
// again by the call that starts a sound, before that call returns, and closed a second after
// the last sound ended, so that a game in silence does not wake for every buffer. A voice at
// volume 0 holds its place and goes on from there when it is turned up.
//
// Without sound (no server or card, or SDL or the mixer fail to start) the device is silent
// but keeps the timing of SilentAudioDevice, so that music still ends and moves on. With
// SDL_AUDIODRIVER unset it only tries drivers that have something to talk to (a PulseAudio
// or PipeWire socket, an ALSA playback device), so a machine without sound stays quiet on
// stderr instead of printing ALSA's complaints; SDL_AUDIODRIVER, when set, is obeyed.
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool silent() const { return !open_; }
    // Whether the mixer's stream (and its thread) runs now.
    bool streaming() const { return live(); }
    // The SDL audio driver in use, empty when silent.
    const std::string& driver() const { return driver_; }

    Voice createVoice() override;
    void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void setLoop(Voice voice, bool loop) override;
    void playOneShot(Voice voice, const AudioClip& clip, float volume) override;
    void update(float dt) override;
    double secondsUntilChange() const override;

    static constexpr int kOneShotChannels = 16;

  private:
    struct Chunk {
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    struct VoiceState {
        const AudioClip* clip = nullptr;
        Mix_Chunk* chunk = nullptr;  // the clip's, made once the stream runs
        Mix_Chunk* tail = nullptr;   // the rest of a pass resumed midway
        float volume = 1.f;
        bool loop = false;
        bool started = false;     // played and not stopped
        int heldMs = -1;          // at volume 0: where the pass stands, else -1
        uint32_t startTicks = 0;  // when the current pass began
        uint32_t lengthMs = 0;
    };

    bool open();
    bool openStream();
    bool wake();
    void closeStream();
    bool live() const { return open_ && gate_.running(); }
    Mix_Chunk* chunkFor(const AudioClip& clip);
    void growChannels(int voices);
    void hold(Voice voice, uint32_t now);
    void playFrom(Voice voice, uint32_t ms);
    void dropTail(VoiceState& v);

    bool open_ = false;
    bool sdlStarted_ = false;
    std::string driver_;
    int frequency_ = 44100;
    uint16_t format_ = 0;
    int channels_ = 2;
    int voiceChannels_ = 0;
    std::vector<VoiceState> voices_;
    std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks_;
    SilentAudioDevice quiet_;
    AudioStreamGate gate_;
    uint32_t oneShotsUntil_ = 0;  // when the last one-shot started ends
    std::thread closer_;          // closing the stream waits for the mixer's thread
};

}  // namespace pf
