/*
 * Drives the table through a stored list of moves, or through a number of undos, from the
 * per-frame update(). begin() or takeBack() loads the work and raises playing_; update() then
 * waits for the table to come to rest, lets kPause pass and performs a single step. While undos_
 * is above zero the step is an undo; otherwise line_ and next_ give the move, and expected_ tracks
 * the position the table should hold. stop() is the common exit, whether the work ran out, a step
 * was refused or the player interfered.
 */
#include "assist/solution_player.h"

#include <utility>

#include "assist/solution_finder.h"
#include "assist/undo_manager.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tween_engine.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/watched_game.h"

namespace tf {

void SolutionPlayer::play(const model::Position& start, std::vector<model::Move> line, bool mixed) {
    begin(start, std::move(line), mixed, true);
}

void SolutionPlayer::finish(const model::Position& start, std::vector<model::Move> line,
                            bool mixed) {
    begin(start, std::move(line), mixed, false);
}

// An empty line or a missing controller returns before any field is touched, so a run already
// going on carries on and changed is not called.
void SolutionPlayer::begin(const model::Position& start, std::vector<model::Move> line, bool mixed,
                           bool watched) {
    if (line.empty() || !gameController) return;
    line_ = std::move(line);
    watched_ = watched;
    startedNow_ = true;
    undos_ = 0;
    expected_ = start;
    mixed_ = mixed;
    next_ = 0;
    rested_ = 0.f;
    playing_ = true;
    if (changed) changed(true);
}

// Leaves line_ empty, so update() ends the run once undos_ has come down to 0. next_ counts undos
// here, and played() reports them.
void SolutionPlayer::takeBack(int count) {
    if (count < 1 || !undoManager) return;
    line_.clear();
    undos_ = count;
    watched_ = false;
    startedNow_ = false;
    next_ = 0;
    rested_ = 0.f;
    playing_ = true;
    if (changed) changed(true);
}

// The guard gives listeners one changed(false) per run. next_ is left alone, so played() can still
// be read afterwards.
void SolutionPlayer::stop() {
    if (!playing_) return;
    playing_ = false;
    line_.clear();
    undos_ = 0;
    if (changed) changed(false);
}

void SolutionPlayer::onApplicationPause(bool paused) {
    if (paused) stop();
}

bool SolutionPlayer::busy() const {
    const GameController* gc = gameController;
    return gc->isRemoving || !gc->can_deal || (undoManager && undoManager->isUnDoing) ||
           (gameManager && (gameManager->isDrag || !gameManager->GameStarted)) ||
           scene().motions().activeCount() > 0;
}

bool SolutionPlayer::interrupted() const {
    const pf::Input& in = ctx().input;
    return in.getMouseButtonDown(0) || in.anyKeyDown();
}

void SolutionPlayer::update() {
    if (!playing_) return;
    GameController* gc = gameController;
    const bool pressed = interrupted() && !startedNow_;
    startedNow_ = false;
    // Tested before busy(), so a press ends the run even while cards are flying; stop() leaves
    // those flights to finish by themselves.
    if (pressed || gc->gameWon() || (undos_ == 0 && next_ >= line_.size())) {
        stop();
        return;
    }
    if (busy()) {
        rested_ = 0.f;
        return;
    }
    rested_ += time().deltaTime();
    // Counted from the last busy frame. With frames of 0.1 s the sums are 0.1, 0.2 and 0.3, so the
    // third frame takes the step.
    if (rested_ < kPause) {
        // Nothing moves while the table rests: the frame loop must still come back.
        scene().requestFrameIn(kPause - rested_);
        return;
    }
    rested_ = 0.f;
    if (undos_ > 0) {
        undoManager->undo();
        if (!undoManager->isUnDoing) {
            stop();  // refused: there is nothing more to take back
            return;
        }
        --undos_;
        ++next_;
        return;
    }
    // Only the table the line expects is played on.
    if (!gc->game.position().samePlay(expected_)) {
        stop();
        return;
    }
    model::Move m = line_[next_];
    bool done = false;
    if (m.isDeal()) {
        // The game model keeps a score for every step it plays.
        const size_t steps = gc->game.scoreHistory().size();
        if (dealManager) dealManager->deal();
        // A deal that was refused leaves the history at its old length, which ends the run below.
        done = gc->game.scoreHistory().size() > steps;
    } else {
        // playMove takes the index of the run's first card, not a count: 3 cards from a column of
        // 9 start at index 6.
        const int size = static_cast<int>(gc->groupObjectArr[size_t(m.from)]->pokerArr.size());
        done = gc->playMove(m.from, size - m.count, m.to);
    }
    if (!done) {
        stop();
        return;
    }
    // Advanced only after the table accepted the step, so the next samePlay() test compares like
    // with like.
    expected_.apply(m, mixed_);
    ++next_;
    // A game Watch It Win has played in is no longer the player's to win.
    if (watched_) WatchedGame::mark(PlayerPrefs(ctx()), gc->cardsInfo);
}

}  // namespace tf
