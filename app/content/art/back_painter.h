#pragma once

#include <string>

#include "platform/render/image.h"

namespace tf::art {

// Paints card backs: a printed pattern inside a white border, at one card size.
class BackPainter {
  public:
    enum Design {
        CrimsonLattice,
        RoyalArgyle,
        EmeraldRosette,
        MidnightBlocks,
        HighlandTartan,
        GildedDeco,
        Count
    };

    BackPainter(int width, int height) : w_(width), h_(height) {}
    static std::string name(int design);
    pf::Image paint(int design) const;

  private:
    int w_;
    int h_;
};

}  // namespace tf::art
