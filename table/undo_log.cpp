#include "table/undo_log.h"

namespace tf {

void UndoLog::addCompletedRun(Poker* king, std::optional<std::array<int, 13>> ids) {
    completeBigK_array.push_back(king);
    runIds_.push_back(ids);
}

void UndoLog::record(UndoMove m) {
    undoArr.push_back(std::move(m));
    if (!redoing_) redoArr.clear();
}

void UndoLog::clearCompletedRuns() {
    completeBigK_array.clear();
    runIds_.clear();
}

}  // namespace tf
