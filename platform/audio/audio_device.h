#pragma once

#include <limits>

namespace pf {

class AudioClip;

// Where sound goes. Each audio source owns one voice: one clip that plays, loops or stops, at
// the voice's volume. One-shots overlap whatever plays and take the volume given.
// A device without sound hardware keeps working: every call is accepted, nothing is heard.
class AudioDevice {
  public:
    using Voice = int;

    virtual ~AudioDevice() = default;

    virtual Voice createVoice() = 0;
    // Starts `clip` on the voice from its beginning, replacing what it played.
    virtual void play(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual void playOneShot(Voice voice, const AudioClip& clip, float volume) = 0;
    // Called once per frame with the frame's real time (devices that keep their own clock).
    virtual void update(float /*dt*/) {}
    // Seconds until a voice's clip ends by itself (what a frame loop that sleeps must not
    // miss); infinity when none will.
    virtual double secondsUntilChange() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace pf
