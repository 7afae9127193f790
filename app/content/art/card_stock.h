#pragma once

#include "platform/render/painter.h"

namespace tf::art {

// The card itself: its rounded outline, paper and edge, shared by faces, backs and markers.
class CardStock {
  public:
    static float radius(int width) { return float(width) * 0.08f; }
    // Fills the whole image with blank card paper (transparent outside the rounded corners).
    static void paper(pf::Painter& p, pf::Color top, pf::Color bottom);
    // The hairline border and the faint darker rim along the lower edge that separates a card
    // from the one beneath it.
    static void edge(pf::Painter& p);
};

}  // namespace tf::art
