#pragma once

#include "platform/render/painter.h"

namespace tf::art {

// Small heraldic shapes shared by court cards, markers and icons.
class Emblem {
  public:
    enum class Court { King, Queen, Jack };
    // A five-pointed crown outline `width` wide centred on `center` (its height is about
    // 0.8 x width), for markers and icons.
    static pf::Path crown(pf::Vec2 center, float width);
    // Points (orbs) on the tips of that crown, for drawing separately.
    static pf::Path crownOrbs(pf::Vec2 center, float width);
    // The headwear that tells the court ranks apart at a glance, down to a few pixels wide: a
    // king's three-spiked crown, a queen's pierced tiara under a pearl, a jack's cap with a
    // plume. It fits a square `width` wide centred on `center`; one path, to fill flat in ink.
    static pf::Path courtHat(Court kind, pf::Vec2 center, float width);
    // The same in gold with a darker outline, its stones (and the jack's plume) in `jewel`.
    static void drawCourtHat(pf::Painter& p, Court kind, pf::Vec2 center, float width,
                             pf::Color jewel);
    // A five-pointed star.
    static pf::Path star(pf::Vec2 center, float outer, float inner);
};

}  // namespace tf::art
