#pragma once

#include <vector>

namespace tf {

class GameController;
class Poker;

// How cards in the hand look: raised a little off their place, over a soft shadow that falls
// down and to the right, so that they read as lifted off the felt. A drag's run and a run
// the keyboard picked up look the same. (Not larger: a card drawn at its painted size is a
// plain copy, a scaled one costs several times as much to draw.)
class HandLook {
  public:
    explicit HandLook(GameController& gc) : gc_(gc) {}

    // Lifts these cards (first to last as they hang) by kRise; any held before go down.
    void hold(const std::vector<Poker*>& cards);
    // The shadow keeps under the cards after they moved.
    void follow();
    // The shadow goes (the cards lie down where their column or their flight puts them).
    void release();
    bool holding() const { return !cards_.empty(); }
    // The table's cards took a new size while these were held.
    void rescale();

    // How far a held card rises, in card widths.
    static constexpr float kRise = 0.05f;
    // The shadow's fall, in card widths.
    static constexpr float kFallX = 0.10f;
    static constexpr float kFallY = 0.15f;

  private:
    GameController& gc_;
    std::vector<Poker*> cards_;
};

}  // namespace tf
