/*
 * Draws a card's blank paper and its finishing lines, sized from the image's width; edge goes over
 * paper and artwork, so it is called last.
 */
#include "app/content/art/card_stock.h"

#include <algorithm>

namespace tf::art {

using pf::Color;
using pf::Gradient;

void CardStock::paper(pf::Painter& p, Color top, Color bottom) {
    const float w = float(p.width()), h = float(p.height());
    p.fillRoundedRect(0.f, 0.f, w, h, radius(p.width()), Gradient::vertical(0.f, h, top, bottom));
}

void CardStock::edge(pf::Painter& p) {
    const float w = float(p.width()), h = float(p.height());
    const float r = radius(p.width());
    // One pixel up to a width of 72, 2.5 from 180, and in proportion between: 144 gives 2.
    const float line = std::clamp(w / 72.f, 1.f, 2.5f);
    // A soft rim just inside the outline, heavier towards the bottom like a shadow.
    p.strokeRoundedRect(line * 1.5f, line * 1.5f, w - line * 3.f, h - line * 3.f, r - line * 1.5f,
                        Color(0.f, 0.f, 0.f, 0.05f), line);
    // Inset by r at both ends to keep the strip off the rounded corners; the gradient spans
    // exactly its height.
    p.fillRect(r, h - line * 2.6f, w - 2.f * r, line * 1.2f,
               Gradient::vertical(h - line * 2.6f, h - line * 1.4f, Color(0, 0, 0, 0.f),
                                  Color(0, 0, 0, 0.06f)));
    p.strokeRoundedRect(line * 0.5f, line * 0.5f, w - line, h - line, r - line * 0.5f,
                        Color(0.12f, 0.13f, 0.16f, 0.55f), line);
}

}  // namespace tf::art
