#pragma once

#include <cstdint>

#include "model/column.h"
#include "model/position.h"

namespace tf::model {

// A 64-bit hash of a position that does not depend on the order of its columns: winnability
// does not either, so a search meets a position again however its columns were shuffled.
// The columns' hashes are mixed and added, so two equal columns do not cancel.
class PositionHash {
  public:
    // The cards of one column, faces included, mixed so that sums of them stay well spread.
    static uint64_t column(const Column& c);
    // Adds the stock to a sum of column hashes.
    static uint64_t combine(uint64_t columnSum, int dealsLeft);
    static uint64_t of(const Position& p);
};

}  // namespace tf::model
