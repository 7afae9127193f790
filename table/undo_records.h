#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/game_model.h"
#include "model/move.h"
#include "table/undo_move.h"

namespace tf {

// One of a game model's step lists read as undo records: the steps that may be undone (the
// undo stack, the top last) or those undo took back (the next redo last). The model keeps the
// history; this only shows it in the records' form, as the saved game writes them. A move that
// undo is still flying back stays on top of the stack until its cards land, as the scene shows
// it, although the model has taken it back already.
class UndoRecords {
  public:
    enum class Of { Played, Undone };
    explicit UndoRecords(Of of) : of_(of) {}

    // `undoing`: true while an undo flies its cards back (the stack's only).
    void view(const model::GameModel* game, const bool* undoing = nullptr) {
        game_ = game;
        undoing_ = undoing;
    }

    std::size_t size() const { return steps().size() + (inFlight() ? 1 : 0); }
    bool empty() const { return size() == 0; }
    // Record i, oldest first, and the last one.
    UndoMove operator[](std::size_t i) const;
    UndoMove back() const { return (*this)[size() - 1]; }
    std::vector<UndoMove> all() const;

  private:
    std::span<const model::Move> steps() const;
    bool inFlight() const;
    // Record i of the undone steps (the next redo last), from the table now.
    UndoMove undone(std::size_t i) const;

    Of of_;
    const model::GameModel* game_ = nullptr;
    const bool* undoing_ = nullptr;
};

}  // namespace tf
