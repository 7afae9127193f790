/*
 * Plays generated sine tones through the SDL audio device and watches when its voices stop.
 * AudioDriver picks SDL's driver through the environment, so it has to be constructed before the
 * device in each test. With the dummy driver clips run in real time, and waitUntilSilent polls for
 * their end. With an unknown driver the device is silent, and the time passed to update moves its
 * clock.
 */
#include "platform/device/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pf {
namespace {

AudioClip tone(const char* name, int milliseconds, int rate, int channels) {
    // 60 ms at 44100 Hz make 2646 frames, which in stereo are 5292 samples.
    const size_t frames = size_t(rate) * size_t(milliseconds) / 1000;
    std::vector<int16_t> s(frames * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i) {
        // Dividing by the channel count gives the frame number, so left and right samples of a
        // frame carry the same value, and mono and stereo tones have the same pitch.
        s[i] = int16_t(8000 * std::sin(double(i / size_t(channels)) * 440.0 * 6.2831853 / rate));
    }
    return AudioClip(name, std::move(s), rate, channels);
}

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class AudioDriver {
  public:
    explicit AudioDriver(const char* driver) {
        // Copied into a string, as setenv may overwrite or free what getenv points to. old_ has no
        // value when the variable was unset, and the destructor then unsets it again.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> old_;
};

// Waits, in real time, until the voice stops; the milliseconds waited, or -1 past the limit.
int waitUntilSilent(SdlAudioDevice& d, AudioDevice::Voice v, int limitMs) {
    const Uint32 start = SDL_GetTicks();
    while (d.isPlaying(v)) {
        // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps.
        if (int(SDL_GetTicks() - start) > limitMs) return -1;
        d.update(0.005f);
        SDL_Delay(5);
    }
    return int(SDL_GetTicks() - start);
}

TEST(SdlAudioDeviceTest, DummyDriverPlaysClipsOfAnyShapeToTheirEnd) {
    AudioDriver driver("dummy");
    SdlAudioDevice d;
    ASSERT_FALSE(d.silent());
    EXPECT_EQ(d.driver(), "dummy");
    const struct {
        const char* name;
        int rate, channels;
    } shapes[] = {{"stereo 44.1k", 44100, 2}, {"mono 22k", 22050, 1}, {"mono 48k", 48000, 1}};
    const auto v = d.createVoice();
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        const AudioClip clip = tone(s.name, 60, s.rate, s.channels);
        d.play(v, clip, false, 0.5f);
        EXPECT_TRUE(d.isPlaying(v));
        const int waited = waitUntilSilent(d, v, 3000);
        EXPECT_GE(waited, 0) << "never ended";
    }
}

TEST(SdlAudioDeviceTest, LoopsUntilStoppedAndOneShotsLeaveVoicesAlone) {
    AudioDriver driver("dummy");
    const AudioClip clip = tone("loop", 50, 44100, 2);  // outlives the device playing it
    SdlAudioDevice d;
    ASSERT_FALSE(d.silent());
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < 12; ++i) voices.push_back(d.createVoice());  // more than first made
    const auto v = voices.back();
    d.play(v, clip, true, 1.f);
    for (int i = 0; i < 30; ++i) d.playOneShot(voices[0], clip, 0.2f);  // more than the pool
    // The clip lasts 50 ms, so a voice still playing after 300 ms has begun again several times.
    EXPECT_EQ(waitUntilSilent(d, v, 300), -1);
    EXPECT_FALSE(d.isPlaying(voices[0]));
    d.stop(v);
    EXPECT_FALSE(d.isPlaying(v));

    // Looping switched on mid-pass keeps it going; switched off, the pass ends.
    d.play(v, clip, false, 1.f);
    d.setLoop(v, true);
    EXPECT_EQ(waitUntilSilent(d, v, 300), -1);
    d.setLoop(v, false);
    EXPECT_GE(waitUntilSilent(d, v, 3000), 0);
    // Once ended, turning looping on does not bring it back.
    d.setLoop(v, true);
    d.update(0.016f);
    EXPECT_FALSE(d.isPlaying(v));
}

TEST(SdlAudioDeviceTest, WithoutADriverItIsSilentButKeepsTime) {
    AudioDriver driver("no-such-driver");
    SdlAudioDevice d;
    EXPECT_TRUE(d.silent());
    EXPECT_EQ(d.driver(), "");
    const AudioClip clip = tone("music", 500, 44100, 2);
    const auto v = d.createVoice();
    d.play(v, clip, false, 1.f);
    d.playOneShot(v, clip, 1.f);
    d.setVolume(v, 0.2f);
    EXPECT_TRUE(d.isPlaying(v));
    // 27 updates are 450 ms of a 500 ms clip; the 6 below bring it to 550 ms, past the end.
    for (int i = 0; i < 27; ++i) d.update(1.f / 60.f);
    EXPECT_TRUE(d.isPlaying(v));
    for (int i = 0; i < 6; ++i) d.update(1.f / 60.f);
    EXPECT_FALSE(d.isPlaying(v));
    d.play(v, clip, true, 1.f);
    // Ten seconds, or twenty passes of the clip.
    for (int i = 0; i < 600; ++i) d.update(1.f / 60.f);
    EXPECT_TRUE(d.isPlaying(v));
    d.stop(v);
    EXPECT_FALSE(d.isPlaying(v));
}

}  // namespace
}  // namespace pf
