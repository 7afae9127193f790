/*
 * Each update compares the table with the position last asked about, starts a solve when an
 * endgame lies at rest, and collects the answer. `asked_`, `asking_` and `line_` carry this
 * between frames and are reset together when the table changes. A line is only good for the
 * position it was found for, so `ready` compares again before `finish` hands it over.
 */
#include "assist/auto_finish.h"

#include "assist/solution_finder.h"
#include "assist/solution_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "table/game_controller.h"

namespace tf {

namespace {
// How often a solve on its thread is looked at (real seconds).
constexpr double kPoll = 0.05;
}  // namespace

model::Solver::Limits AutoFinish::limits() {
    model::Solver::Limits l;
    l.time = std::chrono::seconds(3);
    l.memoryBytes = size_t{32} << 20;
    return l;
}

bool AutoFinish::endgame(const model::Position& p) {
    // A won table also has no deals and no hidden cards, so it is ruled out by name.
    if (p.dealsLeft() != 0 || p.won()) return false;
    for (int c = 0; c < model::kColumns; ++c) {
        if (p.column(c).faceDown() != 0) return false;
    }
    return true;
}

bool AutoFinish::ready() const {
    return line_ && !line_->empty() && gameController && finder && finder->tableAtRest() &&
           !(player && player->playing()) &&
           gameController->game.position().samePlay(asked_);
}

void AutoFinish::finish() {
    if (!ready()) return;
    player->finish(asked_, *line_, gameController->game.mixedSuit());
}

void AutoFinish::forget() {
    if (asking_) solver_.cancel();
    asking_ = false;
    line_.reset();
}

void AutoFinish::update() {
    if (!gameController || !finder || !player) return;
    const model::Position& now = gameController->game.position();
    if (!endgame(now)) {
        if (asking_ || line_) forget();
    } else if (!player->playing() && finder->tableAtRest()) {
        if (!(asking_ || line_) || !now.samePlay(asked_)) {
            forget();
            asked_ = now;
            asking_ = true;
            solver_.start(now, gameController->game.mixedSuit(), limits());
        }
        if (asking_) {
            if (const std::optional<model::Solver::Result> r = solver_.result()) {
                asking_ = false;
                if (r->verdict == model::Solver::Verdict::Winnable) line_ = r->line;
            } else {
                // The frame loop may pause while nothing is due; this request brings `update` back
                // to look for the answer.
                scene().requestFrameIn(kPoll);
            }
        }
    }
    const bool show = ready();
    if (button && button->activeSelf() != show) button->setActive(show);
}

}  // namespace tf
