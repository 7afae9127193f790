#pragma once

#include <string>
#include <string_view>

#include "model/deal_grader.h"
#include "model/position.h"
#include "model/solver.h"

namespace tf::model {

// A solve written out for a person: the verdict, the time and the work, and a winning line
// in the plain notation of Line (checked by replaying it), wrapped to a width.
class SolveReport {
  public:
    static const char* verdictName(Solver::Verdict v);
    // Why an undecided solve stopped, as " (time budget spent)"; empty otherwise.
    static const char* stopName(Solver::Stop s);
    static const char* levelName(int level);  // "one suit", "two suits", "four suits"

    // `what` names the position ("deal 42, four suits"). Winnable lines are replayed from
    // `start`; `checked` tells whether the line played to eight runs.
    static std::string text(std::string_view what, const Position& start, const Solver::Result& r,
                            bool mixed, bool& checked, int width = 0);
    // "grade: Medium (3 of 24 games won, 41 points, by a player who sees only face-up cards)"
    static std::string gradeText(const DealGrader::Result& g);
};

}  // namespace tf::model
