/*
 * Fills the rows of per-level statistics from the stored preferences and clears them on request.
 * Row i reads and deletes the keys that LevelKey builds with i, so the order of the rows decides
 * which level each one shows. No value is cached here: a reset deletes the keys and then runs the
 * same load as an opening does.
 */
#include "state/statistics_window.h"

#include <algorithm>
#include <string>

#include "platform/ui/text.h"
#include "state/timer.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

StatisticsWindow* StatisticsWindow::instance = nullptr;

namespace {
// The keys a reset deletes for each row; a statistic shown by loadValues but absent here would
// survive the reset.
constexpr std::string_view kKeys[] = {
    PrefKey::GamesPlayed, PrefKey::GamesWon, PrefKey::GamesLost,     PrefKey::HighScore,
    PrefKey::BestMoves,   PrefKey::BestTime, PrefKey::CurrentStreak, PrefKey::BestStreak};

void setText(pf::Text* text, const std::string& caption, const std::string& value) {
    if (text) text->setText(caption + value);
}

}  // namespace

std::string StatisticsWindow::winRate(int won, int played) {
    if (played <= 0) return "-";
    // Rounds to the nearest percent in integers, halves up: 2 won of 3 gives (400 + 3) / 6 = 67.
    // The clamp keeps the rate within 0 to 100 even when the stored counts disagree, and long long
    // keeps the product from overflowing.
    const long long percent = (200LL * std::clamp(won, 0, played) + played) / (2LL * played);
    return std::to_string(percent) + "%";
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
        auto count = [&](std::string_view key) {
            return std::to_string(prefs.GetInt(PlayerPrefs::LevelKey(key, n)));
        };
        setText(row.GamesPlayed, "GamesPlayed : ", count(PrefKey::GamesPlayed));
        setText(row.GamesWon, "Games Win : ", count(PrefKey::GamesWon));
        setText(row.GamesLost, "Games Lose : ", count(PrefKey::GamesLost));
        setText(row.HighScore, "Best Score : ", count(PrefKey::HighScore));
        setText(row.BestMoves, "Best Moves : ", count(PrefKey::BestMoves));
        // The time is read as a float, so it can't go through count, which reads integers.
        setText(row.BestTime, "Best Time : ",
                Timer::GetTimerText(prefs.GetFloat(PlayerPrefs::LevelKey(PrefKey::BestTime, n))));
        setText(row.WinRate, "Win Rate : ",
                winRate(prefs.GetInt(PlayerPrefs::LevelKey(PrefKey::GamesWon, n)),
                        prefs.GetInt(PlayerPrefs::LevelKey(PrefKey::GamesPlayed, n))));
        setText(row.Streak, "Streak : ",
                count(PrefKey::CurrentStreak) + ", Best : " + count(PrefKey::BestStreak));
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

}  // namespace tf
