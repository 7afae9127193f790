#pragma once

// A saved game one move from its win, and the moves that finish it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/new_game_window.h"
#include "table/game_controller.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"
#include "tests/support/game_harness.h"

namespace tf {

// A data folder holding a game with seven runs done and the last one waiting for its Ace.
class LastRun {
  public:
    explicit LastRun(int score = 500, int moves = 0, int level = 1)
        : text_(files::lastRunGame(score, moves, level).dump()) {
        files::writeSave(dir_.path(), text_);
    }
    GameHarness::Options options(bool internet = false) const {
        GameHarness::Options o;
        o.dataDir = dir_.path();
        o.internet = internet;
        return o;
    }
    const std::string& text() const { return text_; }
    const std::filesystem::path& dir() const { return dir_.path(); }

  private:
    files::TempDir dir_;
    std::string text_;
};

// Resumes the saved game (from the new-game window, opened from the dock unless it is up)
// and plays the last run home: the Ace first wanders over `wander` empty columns (the first
// of those moves `wait` seconds before the next), then drops on the run. Returns right after
// the winning drop.
inline void playLastRun(GameHarness& h, int wander = 0, float wait = 0.f) {
    if (!h.game().newGameWindow->node().activeSelf()) play::openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    ASSERT_EQ(h.game().gameController->completedCount, 7);
    ASSERT_EQ(h.column(0)->pokerArr.size(), 12u);
    int at = 1;
    for (int i = 0; i < wander; ++i) {
        play::moveTopAndWait(h, at, at + 1);
        ++at;
        if (i == 0) h.advance(wait);
    }
    play::moveTopAndWait(h, at, 0, 0.f);
    ASSERT_TRUE(h.game().gameController->isRemoving);
}

}  // namespace tf
