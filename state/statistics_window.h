#pragma once

#include <string>
#include <vector>

#include "assist/popup_window.h"
#include "state/suit_info.h"

namespace tf {

// Games played, won and lost and the best score, moves and time of a won game, one row per
// suit level (row i shows the keys with suffix i), refreshed at every opening and after a
// reset. A record not yet set shows a dash, as do the win rate and runs of a level never played.
class StatisticsWindow : public PopupWindow {
  public:
    static StatisticsWindow* instance;
    ~StatisticsWindow() override {
        if (instance == this) instance = nullptr;
    }

    std::vector<SuitInfo> suit;
    // Asks before a reset; its yes calls resetValues(). Without one the reset button resets.
    PopupWindow* resetConfirm = nullptr;

    StatisticsWindow();

    void loadValues();
    // Deletes the statistics of every row, then shows them empty.
    void resetValues();
    // The reset button: asks first.
    void askReset();
    // Games won of those played as a whole percentage, rounded half up; "-" before any game.
    static std::string winRate(int won, int played);
    // A level's records as shown: 0 stands for none yet ("-"); a best score is one only once a
    // game of the level was won.
    static std::string scoreRecord(int value, int won);
    static std::string movesRecord(int value);
    static std::string timeRecord(float seconds);

    void awake() override { instance = this; }

  protected:
    void afterOpening() override { loadValues(); }
    // The question over the window takes the back key first.
    bool backKeyAllowed() const override;
};

}  // namespace tf
