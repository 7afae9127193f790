// The solver over fixed sets of deal numbers.
//
//   solver_bench --level L --from A --to B [--budget-ms M] [--nodes N] [--mixed] [--memory-mb N]
//       solves deals A..B one after another and prints one row per deal (tab separated:
//       level, deal, verdict, seconds, positions, MB held, line length, line checked, the
//       search that decided), then "# peak-rss-kb N" for the whole process and
//       "# rss-after-kb N", what it still holds once the solves are over. Every line found
//       is replayed on the model; a line that does not win is counted and fails the run.
//   solver_bench --table FILE...
//       reads such rows and prints, per level, the share decided and winnable, the median and
//       95th percentile of the time to a verdict (an undecided deal counts as its whole
//       budget), and the largest peak RSS, as a markdown table.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/deck.h"
#include "model/line.h"
#include "model/position.h"
#include "model/solver.h"
#include "tools/number_options.h"

namespace {

using tf::model::Solver;

// table() compares its input with these words, so a change here has to be made there too.
const char* verdictWord(Solver::Verdict v) {
    switch (v) {
        case Solver::Verdict::Winnable:
            return "won";
        case Solver::Verdict::NotWinnable:
            return "lost";
        case Solver::Verdict::Undecided:
            return "undecided";
    }
    return "?";
}

// What the process holds now (Linux), after the solves gave their memory back.
long rssNowKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The system's high-water mark for the whole process, which never falls. It can't be split by
// deal, so it is printed once after the last one. Linux gives it in kilobytes.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int solveRange(int level, long long from, long long to, long long budgetMs, long long nodes,
               bool mixed, long long memoryMb) {
    Solver::Limits limits;
    limits.time = std::chrono::milliseconds(budgetMs);
    if (nodes > 0) limits.nodes = static_cast<uint64_t>(nodes);
    limits.memoryBytes = static_cast<size_t>(memoryMb) << 20;
    const Solver solver(mixed, limits);
    int bad = 0;
    for (long long deal = from; deal <= to; ++deal) {
        const tf::model::Position start =
            tf::model::Position::opening(*tf::model::Deck::forDeal(deal, level));
        const Solver::Result r = solver.solve(start);
        const bool checked =
            r.verdict != Solver::Verdict::Winnable || tf::model::Line::wins(start, r.line, mixed);
        bad += checked ? 0 : 1;
        std::printf("%d\t%lld\t%s\t%.4f\t%llu\t%.1f\t%zu\t%s\t%s\n", level, deal,
                    verdictWord(r.verdict), r.seconds, static_cast<unsigned long long>(r.nodes),
                    double(r.memoryBytes) / (1 << 20), r.line.size(), checked ? "ok" : "BAD", r.by);
        std::fflush(stdout);
    }
    std::printf("# peak-rss-kb %ld\n", peakRssKb());
    std::printf("# rss-after-kb %ld\n", rssNowKb());
    if (bad) std::fprintf(stderr, "solver_bench: %d lines did not replay to a win\n", bad);
    return bad ? 1 : 0;
}

struct LevelFigures {
    // One entry for each row read, in seconds.
    std::vector<double> seconds;  // undecided: the budget
    int won = 0, lost = 0, undecided = 0, badLines = 0;
    double budget = 0;
};

// Nearest-rank percentile, with p from 0 to 1. It takes its own copy because it sorts, and the
// caller's list stays in file order.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index. For ten values, 0.95 gives 9.05, so index 9, and 0.5
    // gives 5.0, so index 5, the upper of the two middle values.
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[k];
}

std::string timeText(double s) {
    char buf[32];
    // Short times would lose their digits in seconds: 0.0042 prints as 4.2 ms, 12.5 as 12.50 s.
    if (s < 1) {
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1000);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    }
    return buf;
}

// Gathers the rows of all the files by level before printing, so one level may be spread over
// several files. The budgets aren't in the rows and have to match those the runs were made with.
int table(const std::vector<std::string>& files, long long budgetOneMs, long long budgetTwoMs,
          long long budgetFourMs) {
    std::map<int, LevelFigures> levels;
    long peakKb = 0;
    for (const std::string& f : files) {
        std::ifstream in(f);
        std::string row;
        while (std::getline(in, row)) {
            // The prefix is 14 characters long, which is where the number starts. Each run writes
            // its own figure and the largest is kept.
            if (row.rfind("# peak-rss-kb ", 0) == 0) {
                peakKb = std::max(peakKb, std::stol(row.substr(14)));
                continue;
            }
            std::istringstream cols(row);
            int level = 0;
            long long deal = 0;
            std::string verdict, checked;
            double seconds = 0;
            // Blank lines and others that don't start with these four columns are passed over.
            if (!(cols >> level >> deal >> verdict >> seconds)) continue;
            std::string skip;
            // Steps over positions, megabytes and line length. A row cut short leaves `checked`
            // empty and isn't counted as a bad line.
            cols >> skip >> skip >> skip >> checked;
            LevelFigures& L = levels[level];
            // Milliseconds to seconds, the unit of the rows: 5000 becomes 5.
            L.budget = double(level == 1   ? budgetOneMs
                              : level == 2 ? budgetTwoMs
                                           : budgetFourMs) /
                       1000.0;
            if (verdict == "won") ++L.won;
            if (verdict == "lost") ++L.lost;
            if (verdict == "undecided") ++L.undecided;
            if (checked == "BAD") ++L.badLines;
            // Counting an undecided deal as its whole budget keeps it among the slow ones; leaving
            // it out would make the percentiles look better than they are.
            L.seconds.push_back(verdict == "undecided" ? L.budget : seconds);
        }
    }
    std::printf(
        "| level | deals | budget | decided | winnable | proved lost | median time to a verdict "
        "| p95 | lines that failed to replay |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // The empty first entry lets the level, 1 to 3, be used directly as the index.
    const char* names[] = {"", "one suit", "two suits", "four suits"};
    for (const auto& [level, L] : levels) {
        const int n = L.won + L.lost + L.undecided;
        // Keeps the divisions by n and the index into `names` valid.
        if (n == 0 || level < 1 || level > 3) continue;
        // Both shares are of all the deals, undecided ones included: 90 won, 6 lost and 4
        // undecided give 96 % decided and 90 % winnable.
        std::printf("| %s | %d | %s | %.1f %% | %.1f %% | %d | %s | %s | %d |\n", names[level], n,
                    timeText(L.budget).c_str(), 100.0 * (L.won + L.lost) / n, 100.0 * L.won / n,
                    L.lost, timeText(percentile(L.seconds, 0.5)).c_str(),
                    timeText(percentile(L.seconds, 0.95)).c_str(), L.badLines);
    }
    std::printf("\nPeak RSS of one solving process: %.0f MB\n", double(peakKb) / 1024);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: solver_bench --level 1|2|3 --from A --to B [--budget-ms M] [--nodes N] "
                 "[--mixed] [--memory-mb N]\n"
                 "       solver_bench --table [--budgets ONE,TWO,FOUR] FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--table") {
        long long b1 = 1000, b2 = 5000, b4 = 30000;
        std::vector<std::string> files;
        for (int i = 2; i < argc; ++i) {
            if (std::string_view(argv[i]) == "--budgets" && i + 1 < argc) {
                if (std::sscanf(argv[++i], "%lld,%lld,%lld", &b1, &b2, &b4) != 3) return usage();
            } else {
                files.emplace_back(argv[i]);
            }
        }
        return table(files, b1, b2, b4);
    }
    const NumberOptions o(
        argc, argv,
        {{"level", 0},
         {"from", 0},
         {"to", 0},
         {"budget-ms", 1000},
         {"nodes", -1},
         {"memory-mb", 224}});
    const long long level = o["level"], from = o["from"], to = o["to"], budget = o["budget-ms"],
                    nodes = o["nodes"], memory = o["memory-mb"];
    const bool mixed = o.mixed();
    if (!o.ok() || !tf::model::Deck::validLevel(int(level)) ||
        !tf::model::Deck::validNumber(from) || !tf::model::Deck::validNumber(to) || from > to ||
        budget <= 0 || memory < 16) {
        return usage();
    }
    return solveRange(int(level), from, to, budget, nodes, mixed, memory);
}
