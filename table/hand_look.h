#pragma once

#include <vector>

namespace tf {

class GameController;
class Poker;

// How cards in the hand look: a little larger than the table's, over a soft shadow that falls
// down and to the right, so that they read as lifted off the felt. A drag's run and a run
// the keyboard picked up look the same.
class HandLook {
  public:
    explicit HandLook(GameController& gc) : gc_(gc) {}

    // Lifts these cards (first to last as they hang); any held before go down.
    void hold(const std::vector<Poker*>& cards);
    // The shadow keeps under the cards after they moved.
    void follow();
    // The cards go back to the table's size; the shadow goes.
    void release();
    bool holding() const { return !cards_.empty(); }
    // The table's cards took a new size while these were held.
    void rescale();

    static constexpr float kLift = 1.06f;
    // The shadow's fall, in card widths.
    static constexpr float kFallX = 0.10f;
    static constexpr float kFallY = 0.15f;

  private:
    GameController& gc_;
    std::vector<Poker*> cards_;
};

}  // namespace tf
