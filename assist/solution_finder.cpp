/*
 * Answers whether the table can still be won, as a state machine driven by update(). A question
 * waits until the table is at rest, then begin() either answers from the known line or starts the
 * solver, whose result update() polls for. A win is remembered as the known line, which
 * showNextMove reads to display the next step. If there is no win, onResult tries earlier
 * positions one at a time, nearest first. The solving callback gets true when a solve starts and
 * false once when the whole question ends or is cancelled.
 */
#include "assist/solution_finder.h"

#include <algorithm>
#include <span>
#include <utility>

#include "assist/hint_manager.h"
#include "model/line.h"
#include "model/position_check.h"
#include "model/undo_replay.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/undo_log.h"

namespace tf {

namespace {

// How often a solve on its thread is looked at while the player waits (real seconds).
constexpr double kPoll = 0.05;

}  // namespace

model::Solver::Limits SolutionFinder::limits() {
    model::Solver::Limits l;
    // A first question gets 15 seconds; begin() multiplies this time for each further budget,
    // while the 160 MiB of memory stay the same.
    l.time = std::chrono::seconds(15);
    l.memoryBytes = size_t{160} << 20;
    return l;
}

model::Solver::Limits SolutionFinder::backLimits() {
    model::Solver::Limits l;
    // Shorter than the main budget because many positions may be tried, all of them under
    // kLookBackBudget.
    l.time = std::chrono::seconds(4);
    l.memoryBytes = size_t{160} << 20;
    return l;
}

model::Position SolutionFinder::table() const {
    return gameController->game.position();
}

bool SolutionFinder::mixedSuits() const {
    return gameController && gameController->game.mixedSuit();
}

bool SolutionFinder::tableAtRest() const {
    const GameController* gc = gameController;
    // Also false without a gameController or gameManager, so callers that pass this test may use
    // both.
    return gc && gameManager && gameManager->GameStarted && !gameManager->isDrag &&
           !gc->isRemoving && gc->can_deal && !gc->gameWon() &&
           !(undoManager && undoManager->isUnDoing) && scene().motions().activeCount() == 0;
}

bool SolutionFinder::working() const {
    return answer_.state == State::Waiting || answer_.state == State::Solving ||
           answer_.state == State::LookingBack;
}

void SolutionFinder::ask() {
    // A question already under way is kept; asking again neither restarts it nor resets its clock.
    if (working()) return;
    budgets_ = 1;
    answer_ = Answer{};
    answer_.state = State::Waiting;
    askedAt_ = Clock::now();
    if (tableAtRest()) begin();
}

void SolutionFinder::keepThinking() {
    if (answer_.state != State::Undecided) return;
    ++budgets_;
    answer_ = Answer{};
    answer_.state = State::Waiting;
    askedAt_ = Clock::now();
    if (tableAtRest()) begin();
}

void SolutionFinder::cancel() {
    // Read before the answer is cleared, since the callback is owed a false only if a solve had
    // begun. The known line survives a cancel.
    const bool was = answer_.state == State::Solving || answer_.state == State::LookingBack;
    solver_.cancel();
    answer_ = Answer{};
    if (was && solving) solving(false);
}

void SolutionFinder::begin() {
    asked_ = table();
    mixed_ = mixedSuits();
    if (const std::optional<size_t> k = knownFrom(asked_)) {
        // A known line of 40 moves joined at index 12 leaves 28. The state never became Solving
        // here, so finish() sends no signal.
        answer_.moves = static_cast<int>(known_->line.size() - *k);
        finish(State::Winnable);
        return;
    }
    answer_.state = State::Solving;
    if (solving) solving(true);
    model::Solver::Limits l = budget;
    // The third budget gives 3 x 15 = 45 seconds. A node limit of UINT64_MAX is left alone, as
    // multiplying it would wrap around.
    l.time *= budgets_;
    if (l.nodes != UINT64_MAX) l.nodes *= uint64_t(budgets_);
    answer_.thought = l.time;
    solve(asked_, l);
}

void SolutionFinder::solve(const model::Position& p, const model::Solver::Limits& l) {
    solver_.start(p, mixed_, l);
}

void SolutionFinder::finish(State state) {
    const bool was = answer_.state == State::Solving || answer_.state == State::LookingBack;
    answer_.state = state;
    answer_.seconds = std::chrono::duration<double>(Clock::now() - askedAt_).count();
    if (was && solving) solving(false);
}

void SolutionFinder::remember(const model::Position& start, std::vector<model::Move> line,
                              bool mixed) {
    known_ = Known{start, std::move(line), mixed};
}

std::optional<size_t> SolutionFinder::knownFrom(const model::Position& now) const {
    // A line holds only for the mixed-suits setting it was found under, so a changed switch hides
    // it.
    if (!known_ || known_->mixed != mixedSuits()) return std::nullopt;
    return model::Line::stepsTo(known_->start, known_->line, now, known_->mixed);
}

std::optional<std::vector<model::Move>> SolutionFinder::lineFromHere() const {
    if (!gameController) return std::nullopt;
    const std::optional<size_t> k = knownFrom(table());
    if (!k) return std::nullopt;
    return std::vector<model::Move>(known_->line.begin() + static_cast<std::ptrdiff_t>(*k),
                                    known_->line.end());
}

bool SolutionFinder::showNextMove() {
    if (!hintManager || !tableAtRest()) return false;
    const std::optional<std::vector<model::Move>> line = lineFromHere();
    // An empty line means that the table already stands at the end of the known one.
    if (!line || line->empty()) return false;
    const model::Move& m = line->front();
    if (m.isDeal()) {
        hintManager->showDeal();
        return true;
    }
    return hintManager->showMove(m.from, m.count, m.to);
}

// Undoes the played moves on a copy, latest first, so entry 0 is one undo back. It stops at the
// first move that does not undo exactly or the first position that fails the check, as anything
// older would rest on it.
std::vector<model::Position> SolutionFinder::earlierPositions(const model::Position& now) const {
    std::vector<model::Position> out;
    if (!gameController) return out;
    const std::optional<int> level = model::PositionCheck::levelOf(now);
    model::Position p = now;
    // The game's history, as long as it leads to `now` (the table may have moved on since).
    const std::span<const model::Move> played = gameController->game.played();
    for (auto m = played.rbegin(); m != played.rend(); ++m) {
        if (!model::UndoReplay::undoExactly(p, *m)) break;
        if (!level || model::PositionCheck::check(p, *level) != model::PositionCheck::Fault::None)
            break;
        out.push_back(p);
    }
    return out;
}

void SolutionFinder::onResult(const model::Solver::Result& r) {
    using V = model::Solver::Verdict;
    if (answer_.state == State::Solving) {
        if (r.verdict == V::Winnable) {
            remember(asked_, r.line, mixed_);
            answer_.moves = static_cast<int>(r.line.size());
            finish(State::Winnable);
        } else if (r.verdict == V::Undecided) {
            finish(State::Undecided);
        } else {
            back_ = earlierPositions(asked_);
            backIndex_ = 0;
            lookBackFrom_ = Clock::now();
            if (back_.empty()) {
                finish(State::Lost);
                return;
            }
            answer_.state = State::LookingBack;
            solve(back_.front(), backBudget);
        }
        return;
    }
    // Looking back: the first earlier position that wins is the nearest.
    answer_.lookedBack = static_cast<int>(backIndex_) + 1;
    if (r.verdict == V::Winnable) {
        // The line starts at the earlier position, so lineFromHere can find it once the player has
        // undone that far. Index 2 means three undos.
        remember(back_[backIndex_], r.line, mixed_);
        answer_.undosBack = static_cast<int>(backIndex_) + 1;
        finish(State::Lost);
        return;
    }
    // Out of budget is no loss: the window must not count it as one.
    if (r.verdict == V::Undecided) ++answer_.undecidedBack;
    ++backIndex_;
    // The total is tested only between solves: one that starts at 28 seconds may still use its 4
    // and end near 32.
    if (backIndex_ >= back_.size() || Clock::now() - lookBackFrom_ > kLookBackBudget) {
        finish(State::Lost);
        return;
    }
    solve(back_[backIndex_], backBudget);
}

void SolutionFinder::update() {
    if (entry && gameController) {
        const bool dealt = !gameController->cardsCreatedArr.empty() && !gameController->gameWon();
        if (entry->activeSelf() != dealt) entry->setActive(dealt);
    }
    switch (answer_.state) {
        case State::Waiting:
            if (!gameController || gameController->cardsCreatedArr.empty()) {
                answer_ = Answer{};
            } else if (tableAtRest()) {
                begin();
            } else {
                scene().requestFrameIn(kPoll);
            }
            return;
        case State::Solving:
        case State::LookingBack: {
            // A question about a table that is no longer there has no answer.
            if (!gameController || !table().samePlay(asked_) || gameController->gameWon()) {
                cancel();
                return;
            }
            const std::optional<model::Solver::Result> r = solver_.result();
            if (r) {
                onResult(*r);
            } else {
                scene().requestFrameIn(kPoll);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace tf
