#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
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
class GameFlags;
class HintManager;
class UndoLog;

// Whether the game on the table can still be won, with every card known: the solver looks at
// the table on a thread of its own and keeps the winning line it finds, so that the next move
// of it can be shown as a hint and the line played out. When there is no win from the table it
// looks back through the undo stack for the nearest position that still wins. The table is
// read only once it is at rest; a solve is dropped when the table changes under it.
class SolutionFinder : public pf::Component {
  public:
    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    UndoLog* undoManager = nullptr;
    HintManager* hintManager = nullptr;
    // The way in on the table: shown while a game lies there.
    pf::Node* entry = nullptr;

    enum class State {
        Idle,         // nothing asked, or the question was dropped
        Waiting,      // for the table to come to rest
        Solving,      // the table now
        LookingBack,  // no win from the table: earlier positions, one undo further each time
        Winnable,
        Lost,
        Undecided,  // the budget ran out first
    };
    struct Answer {
        State state = State::Idle;
        int moves = 0;          // Winnable: the moves of the line from the table
        int undosBack = -1;     // Lost: undos that lead back to a winnable position; -1 none found
        int lookedBack = 0;     // LookingBack and Lost: earlier positions tried so far
        int undecidedBack = 0;  // of those, the ones whose budget ran out before a verdict
        std::chrono::milliseconds thought{0};  // Undecided: the time the solve was given
        double seconds = 0;                    // from the question to the answer
    };

    // The budget of the solve from the table, and of each earlier position's.
    static model::Solver::Limits limits();
    // What a question about the table is given; limits() unless a test asks for less.
    model::Solver::Limits budget = limits();
    static model::Solver::Limits backLimits();
    // What each earlier position is given; backLimits() unless a test asks for less.
    model::Solver::Limits backBudget = backLimits();
    // What all the looking back may take.
    static constexpr std::chrono::seconds kLookBackBudget{30};

    // Asks about the table now; the answer follows in answer(), at once when the table lies on
    // a line already known.
    void ask();
    // After an undecided answer: the same table again, with a budget one larger each time
    // (the solver goes the same way, so it takes up where it stopped and goes on as long again).
    void keepThinking();
    void cancel();
    const Answer& answer() const { return answer_; }
    bool working() const;

    // A line known to win from `start` (a certified deal's, or one found before).
    void remember(const model::Position& start, std::vector<model::Move> line, bool mixed);
    // The rest of a known winning line from the table now; nothing when none is known.
    std::optional<std::vector<model::Move>> lineFromHere() const;
    // Shows the next move of that line through the hint display; false when none is known.
    bool showNextMove();

    // The table at rest: nothing flying, no run leaving, no undo, no drag, a game started.
    bool tableAtRest() const;
    // The table as the model holds it, and the mixed-suits switch as it stands.
    model::Position table() const;
    bool mixedSuits() const;

    // A solve starts (true) or ends (false): the scene lets the background work yield.
    std::function<void(bool)> solving;

    void update() override;

  private:
    using Clock = std::chrono::steady_clock;
    struct Known {
        model::Position start;
        std::vector<model::Move> line;
        bool mixed = false;
    };
    // The index in the known line from which it carries on from `now`.
    std::optional<size_t> knownFrom(const model::Position& now) const;
    void begin();
    void solve(const model::Position& p, const model::Solver::Limits& l);
    void finish(State state);
    void onResult(const model::Solver::Result& r);
    // The positions one, two, ... undos back, as far as the undo stack reaches.
    std::vector<model::Position> earlierPositions(const model::Position& now) const;

    Answer answer_;
    std::optional<Known> known_;
    model::SolverThread solver_;
    model::Position asked_{};  // the table the question is about
    bool mixed_ = false;
    std::vector<model::Position> back_;
    size_t backIndex_ = 0;
    Clock::time_point askedAt_{};
    Clock::time_point lookBackFrom_{};
    int budgets_ = 1;  // budgets given to the question now
};

}  // namespace tf
