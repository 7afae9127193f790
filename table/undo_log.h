#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/game_model.h"
#include "platform/core/component.h"
#include "table/undo_records.h"

namespace tf {

class Poker;

// The undo stack and the completed runs' King markers. The stack is the game model's history
// read as records; the undo manager above takes back from it.
class UndoLog : public pf::Component {
  public:
    std::vector<Poker*> completeBigK_array;
    UndoRecords undoArr{UndoRecords::Of::Played};
    // What undo took back, the last on top; a redo plays it again.
    UndoRecords redoArr{UndoRecords::Of::Undone};
    bool isUnDoing = false;
    bool can_undo = false;

    // The game whose history the stacks show.
    void follow(const model::GameModel& game) {
        undoArr.view(&game, &isUnDoing);
        redoArr.view(&game);
    }

    // A completed run reached the pile: its King stays as the marker; `ids` are the deck
    // indices of its thirteen cards, Ace first, when known (a resumed game knows only the
    // Kings), so that undoing it brings back the same cards.
    void addCompletedRun(Poker* king, std::optional<std::array<int, 13>> ids);
    void clearCompletedRuns();
    // A redo is playing its step again (the table asks the game model to redo, not to play).
    bool redoing() const { return redoing_; }
    // Ends an undo on its way (the table is cleared under it): nothing of it lands later.
    virtual void cancelUndo() { isUnDoing = false; }
    // The deck indices of completed run i's cards, Ace first, when they are known.
    std::optional<std::array<int, 13>> runIds(int i) const {
        return i >= 0 && i < static_cast<int>(runIds_.size()) ? runIds_[size_t(i)] : std::nullopt;
    }

  protected:
    std::vector<std::optional<std::array<int, 13>>> runIds_;  // beside completeBigK_array
    bool redoing_ = false;                                    // a redo is playing its action again
};

}  // namespace tf
