/*
 * Turns the model's moves into undo records and back. A model move holds no suits, so `of` finds
 * them on the table: it takes the step back on a copy, reads the cards where they lay, and hands
 * them to fromMove. recordsOf does this for a whole game, from the newest step to the oldest.
 */
#include "table/undo_move.h"

#include <span>

namespace tf {

namespace {
std::string suitOf(model::Card c) {
    return std::string(model::suitName(c.suit()));
}
}  // namespace

// A deal returns with isDeal alone set; `of` fills in its cards itself.
UndoMove UndoMove::fromMove(const model::Move& m, std::string firstSuit,
                            std::vector<std::string> completedSuits) {
    UndoMove r;
    r.isDeal = m.isDeal();
    if (r.isDeal) return r;
    r.closedIndex = m.to;
    r.memoryGroup = m.from;
    r.dragListCount = m.count;
    r.hasOpen = m.flipped;
    r.hasComplete = m.completedIn(m.to);
    r.completeType = std::move(firstSuit);
    r.isOpen = m.uncoveredIn(m.to);
    if (r.hasComplete) r.getCompSuitArray = std::move(completedSuits);
    return r;
}

model::Move UndoMove::toMove() const {
    if (isDeal) return model::Move::deal();
    model::Move m = model::Move::run(memoryGroup, closedIndex, dragListCount);
    m.flipped = hasOpen;
    if (hasComplete) {
        // One bit per column: a run completed on column 3 sets 1 << 3 = 8.
        m.completed = static_cast<uint16_t>(1u << closedIndex);
        if (isOpen) m.uncovered = static_cast<uint16_t>(1u << closedIndex);
    }
    return m;
}

UndoMove UndoMove::of(const model::Position& after, const model::Move& m, int level) {
    if (m.isDeal()) {
        UndoMove r;
        r.isDeal = true;
        for (int c = 0; c < model::kColumns; ++c) {
            const model::Card dealt = after.column(c).last();
            r.Prr.push_back({suitOf(dealt), dealt.rank()});
        }
        return r;
    }
    // Undone on a copy, so the caller's table stays as it is. `after` has to be exactly the table
    // that `m` left.
    model::Position at = after;
    at.undo(m);
    const model::Column& from = at.column(m.from);
    const model::Card first = from.at(from.size() - m.count);
    std::vector<std::string> suits;
    if (m.completedIn(m.to) && level > 1) {
        // The run lies on its column again, its last cards the moved ones: Ace first from the
        // moved run's end up.
        const model::Column& to = at.column(m.to);
        // With four cards moved, this loop gives Ace to 4 and the next one 5 to King from the
        // target column, thirteen in all.
        for (int k = 0; k < m.count; ++k) suits.push_back(suitOf(from.at(from.size() - 1 - k)));
        for (int k = 0; k < model::kRunLength - m.count; ++k)
            suits.push_back(suitOf(to.at(to.size() - 1 - k)));
    }
    return fromMove(m, suitOf(first), std::move(suits));
}

std::vector<UndoMove> UndoMove::recordsOf(const model::GameModel& game) {
    const std::span<const model::Move> played = game.played();
    std::vector<UndoMove> out(played.size());
    // Walked back from the table now: before each step is taken back, the table is the one it
    // left.
    model::Position at = game.position();
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping and
    // an empty history is skipped.
    for (size_t i = played.size(); i-- > 0;) {
        out[i] = of(at, played[i], game.level());
        at.undo(played[i]);
    }
    return out;
}

}  // namespace tf
