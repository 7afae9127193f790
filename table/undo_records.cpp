#include "table/undo_records.h"

namespace tf {

std::span<const model::Move> UndoRecords::steps() const {
    if (!game_) return {};
    return of_ == Of::Played ? game_->played() : game_->undone();
}

bool UndoRecords::inFlight() const {
    return of_ == Of::Played && game_ && undoing_ && *undoing_ && !game_->undone().empty();
}

UndoMove UndoRecords::undone(std::size_t i) const {
    const std::span<const model::Move> s = game_->undone();
    // An undone step lies ahead: the ones to be redone before it played on the table now.
    model::Position at = game_->position();
    for (std::size_t k = s.size(); k-- > i;) {
        model::Move again = s[k];
        at.apply(again, game_->mixedSuit());
    }
    return UndoMove::of(at, s[i], game_->level());
}

UndoMove UndoRecords::operator[](std::size_t i) const {
    if (of_ == Of::Undone) return undone(i);
    const std::span<const model::Move> s = steps();
    if (i == s.size()) return undone(game_->undone().size() - 1);  // the move flying back
    // The table after step i: the later steps taken back from the table now.
    model::Position at = game_->position();
    for (std::size_t k = s.size(); k-- > i + 1;) at.undo(s[k]);
    return UndoMove::of(at, s[i], game_->level());
}

std::vector<UndoMove> UndoRecords::all() const {
    if (of_ == Of::Played && game_ && !inFlight()) return UndoMove::recordsOf(*game_);
    std::vector<UndoMove> out;
    for (std::size_t i = 0; i < size(); ++i) out.push_back((*this)[i]);
    return out;
}

}  // namespace tf
