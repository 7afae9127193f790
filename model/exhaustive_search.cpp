/*
 * Explores positions with its own stack of frames instead of recursion. Between tries the board
 * holds the top frame's position, and stepping back undoes the move that frame keeps. A position
 * already in the key set is not entered again, which also stops cycles.
 */
#include "model/exhaustive_search.h"

#include <algorithm>

namespace tf::model {

ExhaustiveSearch::ExhaustiveSearch(bool mixedSuit, size_t memoryBytes)
    : mixedSuit_(mixedSuit),
      memoryBytes_(memoryBytes),
      // The line of frames takes what the keys leave.
      seen_(memoryBytes / 8 * 7) {}

SearchOutcome ExhaustiveSearch::run(const Position& start, SearchBudget& budget,
                                    std::vector<Move>& line) {
    line.clear();
    if (start.won()) return SearchOutcome::Won;
    board_.reset(start, mixedSuit_, {}, true);
    seen_.add(start);
    frames_.clear();
    frames_.push_back({Move{}, 0});
    const size_t frameRoom = memoryBytes_ / 8 / sizeof(Frame);
    bool fresh = false;  // moves_ holds the moves of the position on top
    while (true) {
        if (!fresh) {
            // Asked again after a step back: a frame keeps only where it was.
            moves_.clear();
            board_.moves(moves_);
            fresh = true;
        }
        Frame& top = frames_.back();
        if (top.next >= moves_.size()) {
            if (frames_.size() == 1) break;
            board_.undo(top.in);
            frames_.pop_back();
            fresh = false;
            continue;
        }
        Move m = moves_[top.next++];
        board_.apply(m);
        // Charged before the win test, so a winning move the budget refuses still ends as Spent.
        if (!budget.spend()) return SearchOutcome::Spent;
        if (board_.position().won()) {
            // Frame 0 holds an empty move, and the winning move never got a frame.
            for (size_t k = 1; k < frames_.size(); ++k) line.push_back(frames_[k].in);
            line.push_back(m);
            return SearchOutcome::Won;
        }
        const PositionKeySet::Added added = seen_.add(board_.position());
        if (added == PositionKeySet::Added::New && frames_.size() < frameRoom) {
            frames_.push_back({m, 0});
            fresh = false;
            peakBytes_ = std::max(peakBytes_, seen_.bytes() + frames_.capacity() * sizeof(Frame));
            continue;
        }
        // moves_ still belongs to the top frame here, so fresh stays true.
        board_.undo(m);
        // A new position without room for a frame also ends here, since skipping it would break
        // the proof.
        if (added != PositionKeySet::Added::Known) {
            peakBytes_ = std::max(peakBytes_, seen_.bytes() + frames_.capacity() * sizeof(Frame));
            return SearchOutcome::Full;
        }
    }
    peakBytes_ = std::max(peakBytes_, seen_.bytes() + frames_.capacity() * sizeof(Frame));
    return SearchOutcome::Exhausted;
}

}  // namespace tf::model
