/*
 * Turns the result of a solve into readable text: a verdict with its stop reason, a line of
 * figures and, for a winnable position, the moves. The winning line is replayed from the start
 * position before it is printed, and the outcome goes both into the text and to the caller. The
 * moves come out on one line or wrapped to a width, with breaks only between moves.
 */
#include "model/solve_report.h"

#include <cstdio>

#include "model/line.h"

namespace tf::model {

const char* SolveReport::verdictName(Solver::Verdict v) {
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

const char* SolveReport::stopName(Solver::Stop s) {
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

const char* SolveReport::levelName(int level) {
    // Any level but 1 and 2 reads as four suits.
    return level == 1 ? "one suit" : level == 2 ? "two suits" : "four suits";
}

std::string SolveReport::gradeText(const DealGrader::Result& g) {
    return "grade: " + std::string(DealGrader::name(g.grade)) + " (" + std::to_string(g.won) +
           " of " + std::to_string(DealGrader::kPlayouts) + " games won, " +
           std::to_string(g.points) + " points, by a player who sees only face-up cards)\n";
}

std::string SolveReport::text(std::string_view what, const Position& start, const Solver::Result& r,
                              bool mixed, bool& checked, int width) {
    std::string out(what);
    if (mixed) out += ", mixed suits";
    out += ": ";
    out += verdictName(r.verdict);
    out += stopName(r.stop);
    out += "\n";
    char buf[160];
    // The name in r.by is dereferenced, so it must not be null; an empty one drops the ", by"
    // part.
    std::snprintf(buf, sizeof buf, "time %.3f s, %llu positions, %.1f MB%s%s\n", r.seconds,
                  static_cast<unsigned long long>(r.nodes), double(r.memoryBytes) / (1 << 20),
                  *r.by ? ", by " : "", r.by);
    out += buf;
    // Stays true when there is no line to replay.
    checked = true;
    if (r.verdict != Solver::Verdict::Winnable) return out;
    checked = Line::wins(start, r.line, mixed);
    out += "line of " + std::to_string(r.line.size()) + " moves";
    out += checked ? ":\n" : " (DOES NOT REPLAY TO A WIN):\n";
    if (width <= 0) {
        out += Line::text(r.line);
        out += "\n";
        return out;
    }
    // Wrapped between moves; the notation's arrow and times sign take one column each.
    std::string row;
    int columns = 0;
    for (size_t i = 0; i < r.line.size(); ++i) {
        const std::string m = Line::text(r.line[i]) + (i + 1 < r.line.size() ? "," : "");
        // In UTF-8 the arrow takes three bytes and the times sign two, so a run move's byte count
        // is 2 + 1 = 3 above its columns.
        const int w = static_cast<int>(m.size()) - (r.line[i].isDeal() ? 0 : 3);
        // At width 20 with 14 columns filled, a move of 5 still fits (14 + 1 + 5 = 20); a move
        // wider than the width gets a row of its own.
        if (columns > 0 && columns + 1 + w > width) {
            out += row + "\n";
            row.clear();
            columns = 0;
        }
        if (columns > 0) {
            row += " ";
            ++columns;
        }
        row += m;
        columns += w;
    }
    if (!row.empty()) out += row + "\n";
    return out;
}

}  // namespace tf::model
