/*
 * Appends and clears the King markers and their card ids together, so one index serves both.
 */
#include "table/undo_log.h"

namespace tf {

void UndoLog::addCompletedRun(Poker* king, std::optional<std::array<int, 13>> ids) {
    completeBigK_array.push_back(king);
    runIds_.push_back(ids);
}

void UndoLog::clearCompletedRuns() {
    completeBigK_array.clear();
    runIds_.clear();
}

}  // namespace tf
