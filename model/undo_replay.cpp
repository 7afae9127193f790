#include "model/undo_replay.h"

#include "model/position_check.h"
#include "model/sizes.h"

namespace tf::model {

namespace {

// Whether Position::undo can take `m` back without reading or writing past a column or the
// pile: the cards it takes are there, and the ones it gives back fit.
bool undoFits(const Position& p, const Move& m) {
    const uint16_t allColumns = (1u << kColumns) - 1u;
    if ((m.completed & ~allColumns) != 0 || (m.uncovered & ~m.completed) != 0) return false;
    int runs = p.completedRuns();
    auto restoresRun = [&](int col) {
        if (!m.completedIn(col)) return true;
        const Column& c = p.column(col);
        // The card the leaving run turned up is the column's only face-up one.
        if (m.uncoveredIn(col) && (c.empty() || c.firstUp() != c.size() - 1)) return false;
        if (runs < 1 || c.size() + kRunLength > kColumnCapacity) return false;
        --runs;
        return true;
    };
    if (m.isDeal()) {
        if (p.dealsLeft() >= kDeals) return false;
        for (int i = kColumns - 1; i >= 0; --i) {
            if (!restoresRun(i)) return false;
        }
        for (int i = 0; i < kColumns; ++i) {
            if (p.column(i).size() + (m.completedIn(i) ? kRunLength : 0) < 1) return false;
        }
        return true;
    }
    if (m.from >= kColumns || m.to >= kColumns || m.from == m.to || m.count < 1) return false;
    if ((m.completed & ~(1u << m.to)) != 0) return false;
    if (!restoresRun(m.to)) return false;
    const int onTarget = p.column(m.to).size() + (m.completedIn(m.to) ? kRunLength : 0);
    const Column& source = p.column(m.from);
    if (onTarget < m.count || source.size() + m.count > kColumnCapacity) return false;
    // The card the move turned up is its column's only face-up one.
    return !m.flipped || (!source.empty() && source.firstUp() == source.size() - 1);
}

}  // namespace

bool UndoReplay::undoExactly(Position& p, const Move& m) {
    if (!undoFits(p, m)) return false;
    Position before = p;
    before.undo(m);
    if (!before.isLegal(m)) return false;
    for (const bool mixedSuit : {false, true}) {
        Position again = before;
        Move played = m;
        again.apply(played, mixedSuit);
        if (again == p && played == m) {
            p = before;
            return true;
        }
    }
    return false;
}

std::optional<Position> UndoReplay::toBottom(Position p, std::span<const Move> history, int level) {
    for (auto m = history.rbegin(); m != history.rend(); ++m) {
        if (!undoExactly(p, *m)) return std::nullopt;
        if (PositionCheck::check(p, level) != PositionCheck::Fault::None) return std::nullopt;
    }
    return p;
}

}  // namespace tf::model
