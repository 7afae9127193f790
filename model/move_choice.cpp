/*
 * Picks a target column in one pass over the table, ranking each legal target by kind first and by
 * distance second.
 */
#include "model/move_choice.h"

#include <cstdlib>

#include "model/rules.h"

namespace tf::model {

int MoveChoice::bestTarget(const Position& p, int from, int count) {
    // Must come first, as the index of the run's first card is computed from count.
    if (from < 0 || from >= kColumns || count < 1 || count > p.column(from).size()) return -1;
    const Column& source = p.column(from);
    const Card first = source.at(source.size() - count);
    // The order is the preference: a smaller value wins below, so a distant Suit target beats an
    // adjacent Rank one.
    enum Kind { Suit, Rank, Empty, None };
    auto kind = [&](int to) {
        if (to == from || !p.canMove(from, to, count)) return None;
        const Column& target = p.column(to);
        if (target.empty()) return count == source.size() ? None : Empty;
        return Rules::continuesRun(target.last(), first) ? Suit : Rank;
    };
    int best = -1;
    Kind bestKind = None;
    for (int to = 0; to < kColumns; ++to) {
        const Kind k = kind(to);
        if (k == None) continue;
        // Nearer columns first; of two as near, the left one.
        if (best < 0 || k < bestKind ||
            (k == bestKind && std::abs(to - from) < std::abs(best - from))) {
            best = to;
            bestKind = k;
        }
    }
    return best;
}

}  // namespace tf::model
