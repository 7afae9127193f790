#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "model/move.h"
#include "model/position.h"
#include "platform/core/component.h"

namespace tf {

class DealManager;
class GameController;
class GameFlags;
class UndoManager;

// Plays a winning line out on the table, one step at a time: each move as a player's own
// (the cards fly to their column, score and moves count, undo records it), each deal from the
// stock, at the game's own timings with a short pause between steps; or takes back a number of
// moves, one undo after the other, the way back to a position that wins. Any press of the
// pointer or a key stops it and leaves a normal game; so do going to the background (the window
// minimised) and a table that is no longer the one the line expects. A game it has played a
// step of counts as played, not won (WatchedGame).
class SolutionPlayer : public pf::Component {
  public:
    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    DealManager* dealManager = nullptr;
    UndoManager* undoManager = nullptr;

    // The pause after the table comes to rest, before the next step (game seconds).
    static constexpr float kPause = 0.25f;

    // Plays `line` from `start`, which must be the table now (under the mixed-suits switch as
    // it stands).
    void play(const model::Position& start, std::vector<model::Move> line, bool mixed);
    // Plays the rest of the player's own game out: the same steps, and the game stays theirs
    // to win.
    void finish(const model::Position& start, std::vector<model::Move> line, bool mixed);
    // Undoes `count` moves and deals, one after the other as the undo button does.
    void takeBack(int count);
    void stop();
    bool playing() const { return playing_; }
    // Steps played since the last play().
    size_t played() const { return next_; }

    // Playing started (true) or ended (false).
    std::function<void(bool)> changed;

    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    void begin(const model::Position& start, std::vector<model::Move> line, bool mixed,
               bool watched);
    bool busy() const;
    bool interrupted() const;

    std::vector<model::Move> line_;
    model::Position expected_{};
    bool mixed_ = false;
    size_t next_ = 0;
    int undos_ = 0;
    float rested_ = 0.f;
    bool playing_ = false;
    bool watched_ = false;     // Watch It Win: the game is no longer the player's to win
    bool startedNow_ = false;  // the press or key that started it is not one that stops it
};

}  // namespace tf
