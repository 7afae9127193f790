/*
 * Translates a model move into an undo record and back; a deal carries only its flag, and all
 * other fields keep their defaults.
 */
#include "table/undo_move.h"

namespace tf {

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
        // One bit per column: a closedIndex of 3 gives 1u << 3, which is 8. The uncovered bit is
        // restored only along with a completion.
        m.completed = static_cast<uint16_t>(1u << closedIndex);
        if (isOpen) m.uncovered = static_cast<uint16_t>(1u << closedIndex);
    }
    return m;
}

}  // namespace tf
