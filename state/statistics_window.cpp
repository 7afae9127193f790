/*
 * Shows per-level statistics from the preferences as text. An opening runs loadValues(), which
 * reads each row's keys by row index and passes the numbers through the static formatters into the
 * labels. A reset deletes those keys and runs loadValues() again, so the labels follow the store
 * and no figure is kept in the window itself.
 */
#include "state/statistics_window.h"

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "state/timer.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

StatisticsWindow* StatisticsWindow::instance = nullptr;

namespace {
// Must list each key loadValues() reads: a figure missing here would outlive a reset.
constexpr std::string_view kKeys[] = {
    PrefKey::GamesPlayed, PrefKey::GamesWon, PrefKey::GamesLost,     PrefKey::HighScore,
    PrefKey::BestMoves,   PrefKey::BestTime, PrefKey::CurrentStreak, PrefKey::BestStreak};

void setText(pf::Text* text, const std::string& caption, const std::string& value) {
    // A row may leave labels unset; those figures are skipped.
    if (text) text->setText(caption + value);
}

constexpr const char* kNone = "-";

}  // namespace

std::string StatisticsWindow::winRate(int won, int played) {
    if (played <= 0) return "-";
    // Adding played, half the divisor, rounds to nearest in whole numbers: 1 won of 8 gives (200 +
    // 8) / 16 = 13, for 12.5. The clamp keeps the result within 0 to 100 even when the stored
    // counts disagree, and long long keeps 200 * won from overflowing.
    const long long percent = (200LL * std::clamp(won, 0, played) + played) / (2LL * played);
    return std::to_string(percent) + "%";
}

std::string StatisticsWindow::scoreRecord(int value, int won) {
    // After a win a score of 0 is a real record and shows as "0".
    return value == 0 && won == 0 ? std::string(kNone) : std::to_string(value);
}

std::string StatisticsWindow::movesRecord(int value) {
    return value == 0 ? std::string(kNone) : std::to_string(value);
}

std::string StatisticsWindow::timeRecord(float seconds) {
    // Just an exact 0 means no record: 0.3 seconds shows as "00:00".
    return seconds == 0.f ? std::string(kNone) : Timer::GetTimerText(seconds);
}

StatisticsWindow::StatisticsWindow()
    : PopupWindow({.slide = true,
                   .dragGuard = true,
                   .topMost = false,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void StatisticsWindow::loadValues() {
    PlayerPrefs prefs(ctx());
    for (size_t i = 0; i < suit.size(); ++i) {
        const int n = static_cast<int>(i);
        const SuitInfo& row = suit[i];
        auto get = [&](std::string_view key) {
            return prefs.GetInt(PlayerPrefs::LevelKey(key, n));
        };
        const int played = get(PrefKey::GamesPlayed);
        const int won = get(PrefKey::GamesWon);
        setText(row.GamesPlayed, "GamesPlayed : ", std::to_string(played));
        setText(row.GamesWon, "Games Win : ", std::to_string(won));
        setText(row.GamesLost, "Games Lose : ", std::to_string(get(PrefKey::GamesLost)));
        setText(row.HighScore, "Best Score : ", scoreRecord(get(PrefKey::HighScore), won));
        setText(row.BestMoves, "Best Moves : ", movesRecord(get(PrefKey::BestMoves)));
        setText(row.BestTime, "Best Time : ",
                timeRecord(prefs.GetFloat(PlayerPrefs::LevelKey(PrefKey::BestTime, n))));
        setText(row.WinRate, "Win Rate : ", winRate(won, played));
        // The dash depends on games played, not on the runs: a level played but never won shows
        // its zeros.
        setText(row.Streak, "Streak : ",
                played == 0 ? std::string(kNone)
                            : std::to_string(get(PrefKey::CurrentStreak)) +
                                  ", Best : " + std::to_string(get(PrefKey::BestStreak)));
    }
}

void StatisticsWindow::resetValues() {
    PlayerPrefs prefs(ctx());
    for (size_t i = 0; i < suit.size(); ++i) {
        for (std::string_view key : kKeys)
            prefs.DeleteKey(PlayerPrefs::LevelKey(key, static_cast<int>(i)));
    }
    loadValues();
}

void StatisticsWindow::askReset() {
    if (!resetConfirm) {
        resetValues();
        return;
    }
    resetConfirm->show();
}

bool StatisticsWindow::backKeyAllowed() const {
    // Without a confirm window this is false, leaving the other two conditions to decide.
    const bool asking = resetConfirm && resetConfirm->node().activeSelf();
    return canEscape && gameArmed() && !asking;
}

}  // namespace tf
