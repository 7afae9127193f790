#pragma once

#include <vector>

#include "platform/core/math.h"

namespace tf {

class Poker;

// One listed move: the whole movable run of column `i` onto the last card of column `K`.
struct hint {
    int i = 0;                     // source column
    std::vector<Poker*> moveList;  // the source's movable run, top card first
    pf::Vec3 theLast{};            // the target's last card, local to its column, when found
    int K = 0;                     // target column
};

}  // namespace tf
