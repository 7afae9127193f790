#include "state/statistics_window.h"

#include <string>

#include "platform/ui/text.h"
#include "state/timer.h"
#include "table/player_prefs.h"

namespace tf {

StatisticsWindow* StatisticsWindow::instance = nullptr;

namespace {
constexpr const char* kKeys[] = {"GamesPlayed", "GamesWon",  "GamesLost",
                                 "HighScore",   "BestMoves", "BestTime"};

void setText(pf::Text* text, const std::string& caption, const std::string& value) {
    if (text) text->setText(caption + value);
}
}  // namespace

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
        auto count = [&](const char* key) {
            return std::to_string(prefs.GetInt(PlayerPrefs::LevelKey(key, n)));
        };
        setText(row.GamesPlayed, "GamesPlayed : ", count("GamesPlayed"));
        setText(row.GamesWon, "Games Win : ", count("GamesWon"));
        setText(row.GamesLost, "Games Lose : ", count("GamesLost"));
        setText(row.HighScore, "Best Score : ", count("HighScore"));
        setText(row.BestMoves, "Best Moves : ", count("BestMoves"));
        setText(row.BestTime, "Best Time : ",
                Timer::GetTimerText(prefs.GetFloat(PlayerPrefs::LevelKey("BestTime", n))));
    }
}

void StatisticsWindow::resetValues() {
    PlayerPrefs prefs(ctx());
    for (size_t i = 0; i < suit.size(); ++i) {
        for (const char* key : kKeys)
            prefs.DeleteKey(PlayerPrefs::LevelKey(key, static_cast<int>(i)));
    }
    loadValues();
}

}  // namespace tf
