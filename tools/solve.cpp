// Solves one deal: build/tools/solve --level N --deal D [--budget-ms M] [--mixed]
//                                    [--nodes N] [--memory-mb M]
// Prints the verdict, the time and, for a winnable deal, the line (checked by replaying it).
#include <cstdio>
#include <cstring>
#include <string_view>

#include "model/deck.h"
#include "model/line.h"
#include "model/position.h"
#include "model/solver.h"
#include "tools/number_options.h"

namespace {

using tf::model::Solver;

const char* verdictName(Solver::Verdict v) {
    switch (v) {
        case Solver::Verdict::Winnable:
            return "winnable";
        case Solver::Verdict::NotWinnable:
            return "not winnable";
        case Solver::Verdict::Undecided:
            return "undecided";
    }
    return "?";
}

const char* stopName(Solver::Stop s) {
    switch (s) {
        case Solver::Stop::None:
            return "";
        case Solver::Stop::Time:
            return " (time budget spent)";
        case Solver::Stop::Nodes:
            return " (node budget spent)";
        case Solver::Stop::Memory:
            return " (memory budget spent)";
        case Solver::Stop::Cancelled:
            return " (cancelled)";
    }
    return "";
}

int usage() {
    std::fprintf(stderr,
                 "usage: solve --level 1|2|3 --deal NUMBER [--budget-ms M] [--mixed] "
                 "[--nodes N] [--memory-mb M]\n");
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
    if (!o.ok() || !tf::model::Deck::validLevel(int(level)) ||
        !tf::model::Deck::validNumber(deal) || budget <= 0 || memory < 16) {
        return usage();
    }
    const tf::model::Position start =
        tf::model::Position::opening(*tf::model::Deck::forDeal(deal, int(level)));
    Solver::Limits limits;
    limits.time = std::chrono::milliseconds(budget);
    if (nodes > 0) limits.nodes = static_cast<uint64_t>(nodes);
    limits.memoryBytes = static_cast<size_t>(memory) << 20;
    Solver solver(mixed, limits);
    const Solver::Result r = solver.solve(start);
    std::printf("deal %lld, %s%s: %s%s\n", deal,
                level == 1   ? "one suit"
                : level == 2 ? "two suits"
                             : "four suits",
                mixed ? ", mixed suits" : "", verdictName(r.verdict), stopName(r.stop));
    std::printf("time %.3f s, %llu positions, %.1f MB%s%s\n", r.seconds,
                static_cast<unsigned long long>(r.nodes), double(r.memoryBytes) / (1 << 20),
                *r.by ? ", by " : "", r.by);
    if (r.verdict == Solver::Verdict::Winnable) {
        const bool checked = tf::model::Line::wins(start, r.line, mixed);
        std::printf("line of %zu moves%s:\n%s\n", r.line.size(),
                    checked ? "" : " (DOES NOT REPLAY TO A WIN)",
                    tf::model::Line::text(r.line).c_str());
        if (!checked) return 1;
    }
    return 0;
}
