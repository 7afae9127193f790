#pragma once

#include <array>
#include <optional>
#include <span>

#include "model/card.h"
#include "model/position.h"
#include "model/sizes.h"

namespace tf::model {

// Where in the deck (places in dealing order) the cards of a completed run were dealt, when only
// its King's place is known, as in a run of a resumed game: the cards of a kind are alike, so
// each rank takes the first dealt place of its card that is on no column and in no other run.
class DeckPlaces {
  public:
    using RunPlaces = std::array<int, kRunLength>;

    // `dealt`: the dealt cards in dealing order (none where a place holds no readable card);
    // `elsewhere`: the places whose cards lie on the table or in other runs; `king`: the run's
    // King's place. Ace first; a card with no free place gets place 0.
    static RunPlaces ofRun(std::span<const std::optional<Card>> dealt,
                           std::span<const int> elsewhere, const CompletedRun& run, int king);
};

}  // namespace tf::model
