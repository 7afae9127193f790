#pragma once

#include <vector>

#include "assist/popup_window.h"
#include "state/suit_info.h"

namespace tf {

// Games played, won and lost and the best score, moves and time of a won game, one row per
// suit level (row i shows the keys with suffix i), refreshed at every opening and after a
// reset.
class StatisticsWindow : public PopupWindow {
  public:
    static StatisticsWindow* instance;
    ~StatisticsWindow() override {
        if (instance == this) instance = nullptr;
    }

    std::vector<SuitInfo> suit;

    StatisticsWindow();

    void loadValues();
    // Deletes the statistics of every row, then shows the zeros.
    void resetValues();

    void awake() override { instance = this; }

  protected:
    void afterOpening() override { loadValues(); }
    bool backKeyAllowed() const override { return canEscape && gameArmed(); }
};

}  // namespace tf
