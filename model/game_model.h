#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/move.h"
#include "model/position.h"

namespace tf::model {

// A game in progress: the table, the moves and deals that led to it with undo and redo, and
// the score and move count of each step. The level and the mixed-suit switch are the game's,
// taken when it is dealt.
//
// The score and move histories hold one entry per step (the start, every move and deal) and,
// as the saved game keeps them, the entries of the games dealt before this one: a new deal
// appends its start entry and never clears them; undo never reaches the older ones because
// the history of steps is cleared at every deal.
class GameModel {
  public:
    static constexpr int kStartScore = 500;
    static constexpr int kRunScore = 100;
    // Scores stay within plus or minus this and move counts within 0 and this.
    static constexpr int kCountLimit = 1'000'000'000;

    // A new game on `p`: nothing to undo or redo, and a start entry (500, 0) in the histories.
    void start(const Position& p, int level, bool mixedSuit);
    // A game resumed on `p`: `played` the steps that may be undone (oldest first, as apply
    // wrote them), `scores` and `moves` the histories as they were kept. Steps that do not
    // lead to `p` (each taken back and played again must give the table after it) are all
    // dropped.
    void resume(const Position& p, int level, bool mixedSuit, std::vector<Move> played,
                std::vector<int> scores, std::vector<int> moves);

    const Position& position() const { return position_; }
    int level() const { return level_; }
    bool mixedSuit() const { return mixedSuit_; }
    // The switch is the player's to flip during a game: completions from then on follow it.
    void setMixedSuit(bool on) { mixedSuit_ = on; }

    int score() const { return scores_.empty() ? kStartScore : scores_.back(); }
    int moves() const { return moves_.empty() ? 0 : moves_.back(); }
    const std::vector<int>& scoreHistory() const { return scores_; }
    const std::vector<int>& moveHistory() const { return moves_; }

    // The steps that may be undone, oldest first, and those undo took back, the next redo last.
    std::span<const Move> played() const { return played_; }
    std::span<const Move> undone() const { return undone_; }

    bool won() const { return position_.won(); }
    bool canPlay(const Move& m) const { return !won() && position_.isLegal(m); }
    // Plays a move or a deal and returns it with what it caused; nothing, with nothing changed,
    // when it is not legal. A new step ends what could be redone; a deal that completes a run
    // makes everything before it final (nothing to undo or redo).
    std::optional<Move> play(Move m);
    static bool endsHistory(const Move& m) { return m.isDeal() && m.completed != 0; }

    bool canUndo() const { return !won() && !played_.empty(); }
    // Takes back the last step and returns it as it was played.
    std::optional<Move> undo();
    bool canRedo() const { return !won() && !undone_.empty() && position_.isLegal(undone_.back()); }
    // Plays the last undone step again, counted as a new step; returns it as played.
    std::optional<Move> redo();

    // The number of completed runs `m` made.
    static int runsCompleted(const Move& m);

  private:
    std::optional<Move> step(Move m);

    Position position_{};
    int level_ = 1;
    bool mixedSuit_ = false;
    std::vector<Move> played_;
    std::vector<Move> undone_;
    std::vector<int> scores_;
    std::vector<int> moves_;
};

}  // namespace tf::model
