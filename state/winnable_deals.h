#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/deal_grades.h"
#include "model/deal_random.h"
#include "model/move.h"
#include "model/solver.h"
#include "model/solver_thread.h"
#include "platform/core/component.h"

namespace tf {

class SolutionFinder;

// Deals certified winnable ahead of need. While "winnable deals only" is on, a solver on a
// thread of its own tries deal numbers drawn at random and keeps a few it has won for every
// suit level and grade (under the mixed-suits switch as it stands), each with its winning
// line, in a file of the data directory. Taking one never waits; with none ready the caller deals
// any deal. A line read back from the file is replayed before it is believed.
class WinnableDeals : public pf::Component {
  public:
    WinnableDeals();
    ~WinnableDeals() override;

    static constexpr int kStock = 2;  // kept per level, grade and mixed-suits switch
    static constexpr const char* kFile = "/WinnableDeals.json";
    static constexpr const char* kNoneReady = "No winnable deal is ready yet: this one is any deal";

    struct Deal {
        int level = 0;
        bool mixed = false;
        int64_t number = 0;
        std::vector<model::Move> line;  // from the deal's opening to eight runs
        int grade = 0;                  // a DealGrader::Grade
    };
    static constexpr int kAnyGrade = -1;

    // Told the winning line of every certified deal taken, so the hint knows the way at once.
    SolutionFinder* solutionFinder = nullptr;

    // The switch: "winnable deals only".
    bool wanted() const;
    // The grade chosen in the settings: a DealGrader::Grade, or kAnyGrade.
    int wantedGrade() const;
    // A certified deal of `level` and `grade` (any grade: kAnyGrade) under `mixed`, out of the
    // stock; nothing when none is ready.
    std::optional<Deal> take(int level, bool mixed, int grade = kAnyGrade);
    int ready(int level, bool mixed, int grade = kAnyGrade) const;
    // The work yields while the game's own solver runs.
    void setPaused(bool paused);
    bool certifying() const { return candidate_.has_value(); }

    // The solve of one candidate at a level.
    static model::Solver::Limits limits(int level);

    // The file's text and back; entries that do not check out are left out.
    static std::string toJson(const std::vector<Deal>& deals);
    static std::vector<Deal> fromJson(std::string_view text);

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    void store();
    // The level to certify next under `mixed`: the one chosen in the settings first; 0 when
    // every stock is full.
    int levelToFill(bool mixed) const;
    bool full(int level, bool mixed) const;
    void startNext();
    // The candidate graded: solved when its grade's stock has room, else dropped.
    void graded(const model::DealGrader::Result& g);

    std::vector<Deal> deals_;
    // A candidate is graded first, on a thread of this one's own, and solved only when its
    // grade's stock has room.
    model::DealGrades grades_;
    model::SolverThread solver_;
    std::optional<Deal> candidate_;
    bool solving_ = false;  // the candidate's grade was wanted: the solver has it
    model::DealRandom rng_;
    bool paused_ = false;
    bool dirty_ = false;
};

}  // namespace tf
