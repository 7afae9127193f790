#pragma once

#include <string>

#include "platform/core/component.h"

namespace pf {
class Text;
}

namespace tf {

// The game clock: counts the seconds of the game in progress from its first move and shows
// them as minutes and seconds.
class Timer : public pf::Component {
  public:
    static Timer* instnace;
    // What the label shows before the clock text.
    static constexpr const char* kLabel = "Time : ";
    ~Timer() override {
        if (instnace == this) instnace = nullptr;
    }

    pf::Text* timerText = nullptr;
    float Currenttime = 0.f;
    bool timerOn = false;

    void StartTimer();
    void StopTimer() { timerOn = false; }
    void ResetTimer();
    float GetTimer() const { return Currenttime; }
    // Minutes and seconds, each at least two digits: 83.4 -> "01:23". Seconds are rounded to
    // the nearest whole number, halves to the even one.
    static std::string GetTimerText(float thisTimer);
    void Save();
    void Load();

    void awake() override { instnace = this; }
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    long long lastShown_ = -1;
    bool background_ = false;
    bool skipFrame_ = false;
};

}  // namespace tf
