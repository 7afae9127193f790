/*
 * Keeps the table, the undo and redo lists and the score and move histories in step. play and redo
 * both go through step, which applies the move and appends one entry to each history; undo takes
 * the last move off the table and hands it to the redo list. Moves are stored after being applied,
 * because undoing needs the effects written into them.
 */
#include "model/game_model.h"

#include <algorithm>
#include <bit>

#include "model/undo_replay.h"

namespace tf::model {

void GameModel::start(const Position& p, int level, bool mixedSuit) {
    position_ = p;
    level_ = level;
    mixedSuit_ = mixedSuit;
    played_.clear();
    undone_.clear();
    scores_.push_back(kStartScore);
    moves_.push_back(0);
}

void GameModel::resume(const Position& p, int level, bool mixedSuit, std::vector<Move> played,
                       std::vector<int> scores, std::vector<int> moves) {
    position_ = p;
    level_ = level;
    mixedSuit_ = mixedSuit;
    played_ = std::move(played);
    undone_.clear();
    // A history that does not lead to the table is not this game's: nothing to undo then.
    Position at = p;
    // The walk back runs on a copy, newest step first, so position_ is untouched whatever the
    // result.
    for (auto m = played_.rbegin(); m != played_.rend(); ++m) {
        if (!UndoReplay::undoExactly(at, *m)) {
            played_.clear();
            break;
        }
    }
    scores_ = std::move(scores);
    moves_ = std::move(moves);
    if (scores_.empty()) scores_.push_back(kStartScore);
    if (moves_.empty()) moves_.push_back(0);
}

int GameModel::runsCompleted(const Move& m) {
    return std::popcount(static_cast<unsigned>(m.completed));
}

std::optional<Move> GameModel::step(Move m) {
    if (!canPlay(m)) return std::nullopt;
    // Must come before the scoring, which reads the completed bits apply writes.
    position_.apply(m, mixedSuit_);
    int score = this->score();
    int moves = this->moves();
    // A run move at 500 that completes one run gives 499, then 599; a deal costs nothing and is
    // not counted.
    if (!m.isDeal()) {
        moves = std::min(moves + 1, kCountLimit);
        score = std::max(score - 1, -kCountLimit);
    }
    for (int r = runsCompleted(m); r > 0; --r) score = std::min(score + kRunScore, kCountLimit);
    scores_.push_back(score);
    moves_.push_back(moves);
    if (endsHistory(m)) {
        played_.clear();
        undone_.clear();
    } else {
        played_.push_back(m);
    }
    return m;
}

std::optional<Move> GameModel::play(Move m) {
    std::optional<Move> done = step(m);
    if (done) undone_.clear();
    return done;
}

std::optional<Move> GameModel::undo() {
    if (!canUndo()) return std::nullopt;
    const Move m = played_.back();
    played_.pop_back();
    position_.undo(m);
    if (scores_.size() > 1) scores_.pop_back();
    if (moves_.size() > 1) moves_.pop_back();
    undone_.push_back(m);
    return m;
}

std::optional<Move> GameModel::redo() {
    if (!canRedo()) return std::nullopt;
    const Move again = undone_.back();
    // Popped before step, which may clear the whole list when a deal completes a run.
    undone_.pop_back();
    std::optional<Move> done = step(again);
    if (!done) undone_.push_back(again);
    return done;
}

}  // namespace tf::model
