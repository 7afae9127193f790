/*
 * Finds hints by reading a position's columns without changing them: one scan pairs each movable
 * run with the columns that accept its first card, and the smaller searches serve when that scan
 * yields nothing.
 */
#include "model/hint_search.h"

#include "model/rules.h"

namespace tf::model {

void HintSearch::list(const Position& p, HintList& out) {
    out.clear();
    for (int i = 0; i < kColumns; ++i) {
        const Column& src = p.column(i);
        const int start = src.movableStart();
        if (start < 0) continue;
        const Card first = src.at(start);
        for (int j = 0; j < kColumns; ++j) {
            const Column& dst = p.column(j);
            if (j == i || dst.empty() || !Rules::fits(dst.last(), first)) continue;
            out.push({static_cast<int8_t>(i), static_cast<int8_t>(j),
                      static_cast<uint8_t>(src.size() - start)});
        }
    }
}

bool HintSearch::hasEmptyColumn(const Position& p) {
    return lastEmptyColumn(p) >= 0;
}

HintSearch::ColumnRun HintSearch::biggestMovableRun(const Position& p) {
    ColumnRun best;
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = p.column(i);
        const int n = c.movableLength();
        // Skips whole columns, and empty ones too, since 0 equals 0. Testing with < rather than <=
        // lets a later run of equal length replace the earlier one.
        if (n < best.count || n == c.size()) continue;
        best = {n > 0 ? i : -1, n};
    }
    return best;
}

int HintSearch::lastEmptyColumn(const Position& p) {
    int found = -1;
    for (int i = 0; i < kColumns; ++i) {
        if (p.column(i).empty()) found = i;
    }
    return found;
}

}  // namespace tf::model
