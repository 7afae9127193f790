// Solves one deal: build/tools/solve --level N --deal D [--budget-ms M] [--mixed]
//                                    [--nodes N] [--memory-mb M]
// Prints the verdict, the time and, for a winnable deal, the line (checked by replaying it).
#include <cstdio>
#include <cstring>
#include <string>

#include "model/deck.h"
#include "model/position.h"
#include "model/solve_report.h"
#include "model/solver.h"
#include "tools/number_options.h"

namespace {

using tf::model::Solver;

int usage() {
    std::fprintf(stderr,
                 "usage: solve --level 1|2|3 --deal NUMBER [--budget-ms M] [--mixed] "
                 "[--nodes N] [--memory-mb M]\n");
    // Becomes the exit status through main, which keeps bad arguments (2) apart from a line that
    // failed its check (1).
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const NumberOptions o(
        argc, argv,
        {{"level", 0}, {"deal", 0}, {"budget-ms", 10000}, {"nodes", -1}, {"memory-mb", 224}});
    const long long level = o["level"], deal = o["deal"], budget = o["budget-ms"],
                    nodes = o["nodes"], memory = o["memory-mb"];
    const bool mixed = o.mixed();
    // These checks must come before the deal is built, because the result of forDeal is
    // dereferenced below without a test of its own.
    if (!o.ok() || !tf::model::Deck::validLevel(int(level)) ||
        !tf::model::Deck::validNumber(deal) || budget <= 0 || memory < 16) {
        return usage();
    }
    const tf::model::Position start =
        tf::model::Position::opening(*tf::model::Deck::forDeal(deal, int(level)));
    Solver::Limits limits;
    limits.time = std::chrono::milliseconds(budget);
    // The default of -1, like 0, leaves the node limit that Limits sets for itself.
    if (nodes > 0) limits.nodes = static_cast<uint64_t>(nodes);
    // Shifting by 20 turns megabytes into bytes: the default 224 becomes 234,881,024.
    limits.memoryBytes = static_cast<size_t>(memory) << 20;
    const Solver::Result r = Solver(mixed, limits).solve(start);
    const std::string what =
        "deal " + std::to_string(deal) + ", " + tf::model::SolveReport::levelName(int(level));
    // Handed to text() and read again for the exit status, so the report has to be produced before
    // that test.
    bool checked = true;
    std::fputs(tf::model::SolveReport::text(what, start, r, mixed, checked).c_str(), stdout);
    std::fputs(
        tf::model::SolveReport::gradeText(tf::model::DealGrader::grade(start, int(level), mixed))
            .c_str(),
        stdout);
    // The verdict is not consulted here: an undecided deal does not by itself make the run fail.
    if (!checked) return 1;
    return 0;
}
