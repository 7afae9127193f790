/*
 * Checks clip lengths, the recording audio device and the audio source that plays through it. The
 * tests move the device's clock with update(), so clip ends, stream stops and call times can be
 * compared with worked-out values without waiting in real time. Play, volume, loop and stop calls
 * change a voice and are logged; what the stream mixes is listed as buffers. The device tests read
 * voices, log and buffers directly, while the source tests put the device into the context before
 * building a scene and read the source's effect back from the log.
 */
#include "tests/doubles/recording_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_stream_gate.h"
#include "platform/core/scene.h"

namespace pf {
namespace {

// Half a second of silence, stereo at 44.1 kHz.
AudioClip halfSecond(const char* name) {
    // Samples are counted over both channels: 44100 / 2 channels / 44100 per second = 0.5 s.
    return AudioClip(name, std::vector<int16_t>(44100, 0));
}

// Steps the device in frames of a sixtieth, rounded to the nearest whole frame: 0.25 s gives
// int(15.5) = 15 steps. A span of about zero gives none, which the loop over start times further
// down relies on.
void run(RecordingAudioDevice& d, double seconds) {
    for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) d.update(1.f / 60.f);
}

TEST(AudioClipTest, LengthAndIds) {
    const AudioClip stereo("a", std::vector<int16_t>(88200), 44100, 2);
    const AudioClip mono("b", std::vector<int16_t>(11025), 22050, 1);
    // A rate and channel count of 0 must give length 0 instead of a division by zero, and the clip
    // still gets an id of its own.
    const AudioClip broken("c", std::vector<int16_t>(10), 0, 0);
    EXPECT_FLOAT_EQ(stereo.length(), 1.f);
    EXPECT_FLOAT_EQ(mono.length(), 0.5f);
    EXPECT_EQ(broken.length(), 0.f);
    EXPECT_NE(stereo.id(), mono.id());
    EXPECT_NE(mono.id(), broken.id());
}

TEST(RecordingAudioDeviceTest, VoicesPlayForTheClipsLength) {
    const AudioClip clip = halfSecond("music");
    const struct {
        const char* name;
        bool loop;
        double stopAt;        // < 0: never
        double loopOffAt;     // < 0: never
        // The two check times lie on either side of the expected end, never on it, so rounding in
        // the summed steps can't decide the result. With the loop turned off at 1.2 s, the third
        // pass runs from 1.0 to 1.5 s, hence 1.45 and 1.55.
        double playingUntil;  // last checked time at which it still plays, < 0: never
        double silentFrom;    // first checked time at which it has ended
    } cases[] = {
        {"once", false, -1, -1, 0.45, 0.55},
        {"looping never ends", true, -1, -1, 10.0, -1},
        {"stopped", true, 0.2, -1, 0.15, 0.25},
        {"stopped before its end", false, 0.1, -1, 0.05, 0.15},
        {"loop turned off finishes the pass", true, -1, 1.2, 1.45, 1.55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioDevice d;
        const auto v = d.createVoice();
        EXPECT_FALSE(d.isPlaying(v));
        d.play(v, clip, c.loop, 1.f);
        EXPECT_TRUE(d.isPlaying(v));
        double t = 0;
        // Moves on in steps of 0.05 s and makes the case's stop or loop change before the update
        // that leaves that moment. Times are compared with a small tolerance because t is a
        // running sum; without it a rounding error could add a step or miss the change.
        const auto advanceTo = [&](double until) {
            while (t + 1e-9 < until) {
                if (c.stopAt >= 0 && std::abs(t - c.stopAt) < 1e-6) d.stop(v);
                if (c.loopOffAt >= 0 && std::abs(t - c.loopOffAt) < 1e-6) d.setLoop(v, false);
                d.update(0.05f);
                t += 0.05;
            }
        };
        advanceTo(c.playingUntil);
        EXPECT_TRUE(d.isPlaying(v)) << "at " << t;
        if (c.silentFrom >= 0) {
            advanceTo(c.silentFrom);
            EXPECT_FALSE(d.isPlaying(v)) << "at " << t;
            // Two more seconds, four clip lengths, show that an ended voice does not start again.
            advanceTo(c.silentFrom + 2.0);
            EXPECT_FALSE(d.isPlaying(v));
        }
    }
}

TEST(RecordingAudioDeviceTest, RecordsEveryCallWithItsTime) {
    RecordingAudioDevice d;
    const AudioClip music = halfSecond("music");
    const AudioClip click = halfSecond("click");
    const auto a = d.createVoice();
    const auto b = d.createVoice();
    d.play(a, music, true, 0.8f);
    run(d, 1.0);
    d.playOneShot(b, click, 0.3f);
    d.setVolume(a, 0.5f);
    d.setLoop(a, false);
    run(d, 0.25);
    d.stop(a);
    d.stop(42);  // an unknown voice is recorded and otherwise ignored

    using K = AudioCall::Kind;
    // Each row holds the voice's state after the call, not just the argument passed. The volume
    // change still shows the loop as on, and the loop change shows the new volume 0.5. The
    // one-shot carries its own volume, and the unknown voice 42 gives an empty clip, volume 0 and
    // no loop.
    const struct {
        K kind;
        AudioDevice::Voice voice;
        const char* clip;
        float volume;
        bool loop;
        double time;
    } want[] = {
        {K::Play, a, "music", 0.8f, true, 0.0},   {K::OneShot, b, "click", 0.3f, false, 1.0},
        {K::Volume, a, "music", 0.5f, true, 1.0}, {K::Loop, a, "music", 0.5f, false, 1.0},
        {K::Stop, a, "music", 0.5f, false, 1.25}, {K::Stop, 42, "", 0.f, false, 1.25},
    };
    // Stops the test on a different count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(d.calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const AudioCall& got = d.calls()[i];
        EXPECT_EQ(got.kind, want[i].kind);
        EXPECT_EQ(got.voice, want[i].voice);
        EXPECT_EQ(got.clip, want[i].clip);
        EXPECT_FLOAT_EQ(got.volume, want[i].volume);
        EXPECT_EQ(got.loop, want[i].loop);
        // The clock is a sum of float steps, so 60 + 15 frames come only close to 1.25 s.
        EXPECT_NEAR(got.time, want[i].time, 1e-4);
    }
    EXPECT_EQ(d.callsOf(K::Stop).size(), 2u);
    // One-shots never occupy the voice they were played on.
    EXPECT_FALSE(d.isPlaying(b));
    // Clearing the log leaves the clock running on from where it was.
    d.clearCalls();
    EXPECT_TRUE(d.calls().empty());
    EXPECT_NEAR(d.now(), 1.25, 1e-4);

    // With recording switched off the log stays empty, but voices play as before.
    RecordingAudioDevice quiet(false);
    const auto q = quiet.createVoice();
    quiet.play(q, music, false, 1.f);
    EXPECT_TRUE(quiet.calls().empty());
    EXPECT_TRUE(quiet.isPlaying(q));
}

// A sound played from silence is in the first buffer the stream mixes after the call, and the
// stream runs until it has been heard to its end; in silence the stream mixes nothing at all.
TEST(RecordingAudioDeviceTest, AnEffectFromSilenceIsInTheFirstBuffer) {
    RecordingAudioDevice d;
    const AudioClip music = halfSecond("music");
    const AudioClip click("click", std::vector<int16_t>(4410 * 2, 1000));  // 0.1 s
    const auto musicVoice = d.createVoice();
    d.play(musicVoice, music, true, 0.f);  // music on, at volume 0
    run(d, 5.0);
    EXPECT_FALSE(d.streaming());
    EXPECT_TRUE(d.buffers().empty()) << "the stream ran in silence";

    for (const double at : {5.0, 9.0}) {  // from the first silence, and after the stream stopped
        SCOPED_TRACE(at);
        // In the first round the clock is already at about 5.0, so no frame runs. The second
        // starts near 7.5 and runs about 1.5 s further in silence.
        run(d, at - d.now());
        // The count before the call is also the index of the first buffer mixed after it. The
        // assertion on the size must hold before that index is used.
        const size_t before = d.buffers().size();
        const double called = d.now();
        d.playOneShot(d.createVoice(), click, 0.7f);
        EXPECT_TRUE(d.streaming()) << "started by the call, not a frame later";
        run(d, 0.5);
        ASSERT_GT(d.buffers().size(), before);
        const AudioBuffer& first = d.buffers()[before];
        EXPECT_EQ(first.oneShots, std::vector<std::string>{"click"});
        EXPECT_GE(first.start, called - 1e-9);
        EXPECT_LT(first.start, called + AudioBuffer::kSeconds);
        // Every buffer up to the click's end was mixed, none cut out.
        double heard = first.start;
        // Buffers must follow each other at exactly one buffer length; a larger gap would mean a
        // piece of the click was never mixed.
        for (size_t i = before + 1; i < d.buffers().size(); ++i) {
            EXPECT_NEAR(d.buffers()[i].start, heard + AudioBuffer::kSeconds, 1e-9);
            heard = d.buffers()[i].start;
        }
        EXPECT_GE(heard + AudioBuffer::kSeconds, called + click.length());
        run(d, 2.0);
        EXPECT_FALSE(d.streaming()) << "still running a second after the click ended";
        // The last buffer may start no later than the click's end plus the linger time and one
        // buffer of slack.
        EXPECT_LT(d.buffers().back().start,
                  called + click.length() + AudioStreamGate::kLinger + AudioBuffer::kSeconds);
    }
}

// What keeps the stream running: only what can be heard. A voice at volume 0 holds its place
// and goes on from there when turned up.
TEST(RecordingAudioDeviceTest, OnlyWhatCanBeHeardKeepsTheStreamRunning) {
    const AudioClip clip = halfSecond("music");
    const struct {
        const char* name;
        float volume;     // the voice's, or the one-shot's
        bool oneShot;
        bool loop;
        bool streamingAfter2s;
    } cases[] = {
        {"looping voice", 0.5f, false, true, true},
        {"looping voice at volume 0", 0.f, false, true, false},
        {"single pass, ended", 1.f, false, false, false},
        {"one-shot, ended", 1.f, true, false, false},
        {"one-shot at volume 0", 0.f, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioDevice d;
        const auto v = d.createVoice();
        if (c.oneShot) {
            d.playOneShot(v, clip, c.volume);
        } else {
            d.play(v, clip, c.loop, c.volume);
        }
        // The call itself starts the stream, before any update, and only if its volume is above 0.
        EXPECT_EQ(d.streaming(), c.volume > 0.f);
        run(d, 2.0);
        EXPECT_EQ(d.streaming(), c.streamingAfter2s);
        // The loop wakes for whatever comes next: the end of a sound, then the stream's stop.
        EXPECT_EQ(std::isinf(d.secondsUntilChange()), !d.streaming() || c.loop);
    }

    // Holding a pass: 0.2 s of the 0.5 s clip are played, then volume 0 freezes the position while
    // the stream runs down. Turned up again, 0.3 s are left; 0.2 s more bring it to 0.4, and the
    // last 0.15 s carry it past the end.
    RecordingAudioDevice d;
    const auto v = d.createVoice();
    d.play(v, clip, false, 1.f);
    run(d, 0.2);
    d.setVolume(v, 0.f);
    run(d, 3.0);
    EXPECT_FALSE(d.streaming());
    EXPECT_TRUE(d.isPlaying(v)) << "a held pass does not end";
    EXPECT_NEAR(d.positionOf(v), 0.2, 1e-4);
    EXPECT_TRUE(std::isinf(d.secondsUntilChange()));
    d.setVolume(v, 0.4f);
    EXPECT_TRUE(d.streaming());
    EXPECT_NEAR(d.secondsUntilChange(), 0.3, 1e-4);
    run(d, 0.2);
    EXPECT_NEAR(d.positionOf(v), 0.4, 1e-4);
    run(d, 0.15);
    EXPECT_FALSE(d.isPlaying(v));
}

// Members are destroyed in reverse order, so the scene with its sources goes before the device and
// the context they use.
class AudioSourceTest : public ::testing::Test {
  protected:
    // Builds a fresh scene on each call, which destroys the previous one and any source reference
    // taken from it. Tests that want sound set ctx.audio first.
    AudioSource& makeSource(Context& ctx) {
        scene = std::make_unique<Scene>(ctx);
        return scene->createNode("speaker").add<AudioSource>();
    }
    Context ctx;
    RecordingAudioDevice device;
    std::unique_ptr<Scene> scene;
    AudioClip clip = halfSecond("tap");
};

TEST_F(AudioSourceTest, WithoutADeviceEverythingIsANoOp) {
    AudioSource& s = makeSource(ctx);
    s.setClip(&clip);
    s.setLoop(true);
    s.setVolume(0.5f);
    s.play();
    s.playOneShot(&clip);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Without a device the voice is -1, yet loop and volume keep what was set.
    EXPECT_EQ(s.voice(), -1);
    EXPECT_TRUE(s.loop());
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
}

TEST_F(AudioSourceTest, PlaysItsClipOnItsOwnVoice) {
    ctx.audio = &device;
    AudioSource& s = makeSource(ctx);
    AudioSource& other = scene->createNode("other").add<AudioSource>();
    ASSERT_GE(s.voice(), 0);
    EXPECT_NE(s.voice(), other.voice());

    s.play();  // no clip yet
    EXPECT_TRUE(device.calls().empty());
    s.setClip(&clip);
    // Volumes above 1 are clamped to 1.
    s.setVolume(1.5f);
    EXPECT_FLOAT_EQ(s.volume(), 1.f);
    s.setVolume(0.6f);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    // A one-shot's volume is scaled by the source's: 0.5 * 0.6 = 0.3. The null clip after it is
    // ignored, so just one shot is logged.
    s.playOneShot(&clip, 0.5f);
    s.playOneShot(nullptr);
    const auto plays = device.callsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].voice, s.voice());
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
    EXPECT_FALSE(plays[0].loop);
    const auto shots = device.callsOf(AudioCall::Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.3f);

    // 0.6 s is past the clip's 0.5 s, so the single pass has ended.
    run(device, 0.6);
    EXPECT_FALSE(s.isPlaying());

    s.setLoop(true);
    s.play();
    run(device, 2.0);
    EXPECT_TRUE(s.isPlaying());
    s.node().setActive(false);  // a disabled source falls silent
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace pf
