#pragma once

namespace pf {

// Frame clock of a scene. Game time is scaled by timeScale; real time is not.
class Time {
  public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realtime_; }
    long long frameCount() const { return frameCount_; }

    // Starts a new frame that lasted `unscaledSeconds` of wall-clock time.
    void advance(float unscaledSeconds) {
        unscaledDeltaTime_ = unscaledSeconds;
        deltaTime_ = unscaledSeconds * timeScale_;
        time_ += deltaTime_;
        realtime_ += unscaledSeconds;
        ++frameCount_;
    }

  private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float timeScale_ = 1.f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    long long frameCount_ = 0;
};

}  // namespace pf
