#pragma once

#include <span>

#include "model/card.h"

namespace tf::model {

// The rules of play, asked of card lists laid out as a column holds them (index 0 the deepest
// card, the last one exposed), so that the scene's columns can ask them too.
class Rules {
  public:
    // `lower` may lie on `upper` inside one run: same suit, one rank lower.
    static constexpr bool continuesRun(Card upper, Card lower) {
        return upper.identity() == lower.identity() + 1;
    }

    // A run whose first card is `first` may land on `target`: one rank higher, any suit.
    static constexpr bool fits(Card target, Card first) {
        return target.rank() == first.rank() + 1;
    }

    // The cards from `start` to the end fall by one rank in one suit. Faces are not looked at;
    // a start at or past the last card always holds.
    static bool isRunFrom(std::span<const Card> cards, int start);
    // The smallest index from which the cards form a run (faces not looked at); 0 for no cards.
    // isRunFrom holds exactly from here on.
    static int runStart(std::span<const Card> cards);

    // The first card of the longest movable run that ends at the exposed card: the smallest
    // face-up index from which the cards form a run; -1 when there is none (no cards, or the
    // last card face down).
    static int movableStart(std::span<const Card> cards);

    // The player may lift the cards from `start` on: a face-up card heading a run.
    static bool canLift(std::span<const Card> cards, int start);

    // A run headed by `first` may be dropped on a column holding `target`: an empty column, or
    // one whose last card fits.
    static bool canDrop(std::span<const Card> target, Card first);

    // The column ends in a completed run. Normally: a movable run of thirteen cards ending in an
    // Ace (so King to Ace of one suit, all face up). With mixed suits: the last thirteen ranks,
    // read upward from the last card, are 1 to 13, whatever their suits and faces.
    static bool completes(std::span<const Card> cards, bool mixedSuit);
};

}  // namespace tf::model
