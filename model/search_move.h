#pragma once

#include <cstdint>

#include "model/move.h"

namespace tf::model {

// A move as the searches store it, in two bytes: what it caused is found again by playing it.
class SearchMove {
  public:
    static constexpr uint16_t kDeal = 0xFFFF;
    static constexpr uint16_t pack(const Move& m) {
        return m.isDeal() ? kDeal : static_cast<uint16_t>(m.from | (m.to << 4) | (m.count << 8));
    }
    static constexpr Move unpack(uint16_t v) {
        return v == kDeal ? Move::deal() : Move::run(v & 0xF, (v >> 4) & 0xF, v >> 8);
    }
};

}  // namespace tf::model
