#pragma once

namespace pf {

// When a sound device's stream, and the thread that feeds it, should run: from the moment
// something can be heard until a little after the last sound ended. Sounds in quick succession
// (or a track that follows the last) keep one stream; a game in silence lets the thread sleep.
// Times are the device's clock in seconds.
class AudioStreamGate {
  public:
    static constexpr double kLinger = 1.0;

    bool running() const { return running_; }
    // Something is about to be heard: true when the stream must be started for it.
    bool wake();
    // What the device hears at `now`: true when the stream should stop now.
    bool settle(bool audible, double now);
    // Seconds from `now` until settle() would stop the stream (when nothing more is heard),
    // infinity while the stream is stopped or something was last heard.
    double secondsUntilStop(double now) const;
    // The stream could not start, or was stopped.
    void stopped();

  private:
    bool running_ = false;
    double quietSince_ = -1;  // < 0: something was heard at the last settle()
};

}  // namespace pf
