#pragma once

#include "platform/render/painter.h"

namespace tf::art {

// Small heraldic shapes shared by court cards, markers and icons.
class Emblem {
  public:
    enum class Crown { King, Queen, Jack };
    // Crown outline `width` wide centred on `center` (its height is about 0.8 x width).
    static pf::Path crown(Crown kind, pf::Vec2 center, float width);
    // Points (orbs) on the tips of the crown, for drawing separately.
    static pf::Path crownOrbs(Crown kind, pf::Vec2 center, float width);
    // A crown filled with a gold ramp, a darker outline and jewels on its band.
    static void drawCrown(pf::Painter& p, Crown kind, pf::Vec2 center, float width,
                          pf::Color jewel);
    // A five-pointed star.
    static pf::Path star(pf::Vec2 center, float outer, float inner);
};

}  // namespace tf::art
