#pragma once

#include <optional>

#include "model/position.h"

namespace tf::model {

// Whether a position read from outside (a saved game) describes a table the game can hold.
class PositionCheck {
  public:
    enum class Fault {
        None,
        Level,     // no such suit level
        Cards,     // the 104 cards are not the level's deck (a suit, rank or count is off)
        FaceDown,  // face-down cards are not a prefix, more than the opening left there, or last
        Run,       // a completed run does not read Ace to King
    };

    static Fault check(const Position& p, int level);
    // The level whose deck the position's cards make up, if any.
    static std::optional<int> levelOf(const Position& p);

    // The saved counters agree with the position's stock: `dealNumber` is the index of the next
    // stock card (54 plus ten per deal made); the deals left and the stock pictures shown are
    // the position's deals left.
    static bool countersAgree(const Position& p, int dealNumber, int dealsLeft, int pictures);
};

}  // namespace tf::model
