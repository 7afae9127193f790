#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "table/undo_move.h"

namespace tf {

class Poker;

// The undo stack and the completed runs' King markers: the table records into them, the undo
// manager above takes back from them.
class UndoLog : public pf::Component {
  public:
    std::vector<Poker*> completeBigK_array;
    std::vector<UndoMove> undoArr;
    // What undo took back, the last on top; a redo plays it again.
    std::vector<UndoMove> redoArr;
    bool isUnDoing = false;
    bool can_undo = false;

    // An action the player took goes on the undo stack; a new one (not a redo's) ends what
    // could be redone.
    void record(UndoMove m);
    // The table starts afresh (a new game, a resumed one): nothing to undo or redo.
    void clearRecords() {
        undoArr.clear();
        redoArr.clear();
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
