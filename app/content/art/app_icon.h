#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace tf::art {

// The game's own icon, for the window and the desktop: a fan of cards, a back and two aces, on a
// rounded square of felt. Kept as flat vector layers, so that the same picture is painted at any
// size and written as SVG.
class AppIcon {
  public:
    struct Layer {
        pf::Path path;
        pf::Color color;                       // when there is no gradient
        std::optional<pf::Gradient> gradient;  // linear or radial
        pf::FillRule rule = pf::FillRule::NonZero;
    };

    // The layers, bottom first, in a square `sizePx` wide. Small sizes drop what would blur into
    // mud (the middle card, shadows, corner pips).
    static std::vector<Layer> layers(int sizePx);
    // Square, transparent outside the felt.
    static pf::Image paint(int sizePx);
    // The full picture as a standalone SVG document.
    static std::string svg();
};

}  // namespace tf::art
