#pragma once

#include <optional>
#include <vector>

#include "model/move.h"
#include "model/position.h"
#include "model/solver.h"
#include "model/solver_thread.h"
#include "platform/core/component.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class SolutionFinder;
class SolutionPlayer;

// Plays the rest of a game out once nothing is left hidden: every card on the table face up and
// the stock spent. As soon as the table comes to rest so, a winning line is looked for on a
// thread of its own; while one is known for the table, the button shows, and it (or the key)
// hands the line to the solution player, which plays each move as the player's own at the
// game's speed. The win stays the player's. Any press or key stops it, as it stops Watch It
// Win; the button comes back once the table is at rest again.
class AutoFinish : public pf::Component {
  public:
    GameController* gameController = nullptr;
    SolutionFinder* finder = nullptr;  // tells when the table is at rest
    SolutionPlayer* player = nullptr;
    pf::Node* button = nullptr;  // shown while the rest can be played out

    // Endgames are small: a line is found in far less, or there is none worth the wait.
    static model::Solver::Limits limits();
    // Every card on the table face up and the stock spent.
    static bool endgame(const model::Position& p);

    // A winning line is known for the table as it lies now.
    bool ready() const;
    // The button and the key: plays the line out. Nothing unless ready.
    void finish();

    void update() override;

  private:
    void forget();

    model::SolverThread solver_;
    model::Position asked_{};
    bool asking_ = false;
    std::optional<std::vector<model::Move>> line_;
};

}  // namespace tf
