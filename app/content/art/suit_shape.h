#pragma once

#include <string_view>

#include "model/card.h"
#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace tf::art {

using model::Suit;

// The four suit symbols as vector outlines, drawn at any size.
class SuitShape {
  public:
    // Outline in a unit box centred on the origin (y down, about 1 x 1), upright.
    static const pf::Path& unit(Suit suit);
    // The outline with its height `size`, centred on `center`; `flipped` turns it upside down
    // (the lower pips of a card).
    static pf::Path at(Suit suit, pf::Vec2 center, float size, bool flipped = false);
    static bool fromName(std::string_view name, Suit& out);
    static bool isRed(Suit suit) { return suit == Suit::Heart || suit == Suit::Diamond; }
};

}  // namespace tf::art
