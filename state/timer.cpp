#include "state/timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

Timer* Timer::instnace = nullptr;

std::string Timer::GetTimerText(float thisTimer) {
    // nearbyint rounds halves to even under the default rounding mode.
    const long long s = static_cast<long long>(std::nearbyint(static_cast<double>(thisTimer)));
    const long long m = s / 60;
    const long long r = s - 60 * m;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, r);
    return buf;
}

void Timer::start() {
    time().setTimeScale(1.f);
}

void Timer::StartTimer() {
    ResetTimer();
    timerOn = true;
}

void Timer::ResetTimer() {
    Currenttime = 0.f;
    lastShown_ = -1;
    if (timerText) timerText->setText(kLabel + GetTimerText(0.f));
    timerOn = false;
}

void Timer::onApplicationPause(bool paused) {
    // Time in the background is not game time; nor is the frame that brings the game back,
    // which spans the time away.
    background_ = paused;
    if (!paused) skipFrame_ = true;
}

void Timer::Save() {
    PlayerPrefs(ctx()).SetFloat(PrefKey::Time, Currenttime);
}

void Timer::Load() {
    timerOn = true;
    Currenttime = PlayerPrefs(ctx()).GetFloat(PrefKey::Time);
}

void Timer::update() {
    if (background_) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    if (!timerOn) return;
    Currenttime += time().deltaTime();
    if (!timerText) return;
    // The text changes once a second; only then is a new label made.
    const long long shown =
        static_cast<long long>(std::nearbyint(static_cast<double>(Currenttime)));
    // A shown clock changes when the count next rounds to another second.
    if (timerText->isActiveAndEnabled())
        scene().requestFrameIn(static_cast<double>(shown) + 0.5 - Currenttime);
    if (shown == lastShown_) return;
    lastShown_ = shown;
    timerText->setText(kLabel + GetTimerText(Currenttime));
}

}  // namespace tf
