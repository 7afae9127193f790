#pragma once

#include <cstdint>

#include "model/column.h"
#include "model/position.h"

namespace tf::model {

// A 64-bit hash of a position. Once the stock is empty it does not depend on the order of the
// columns (winnability does not either), so a search meets a position again however its
// columns were shuffled. While a deal is left the order matters, since a deal lays its card i
// on column i: an exact hash then mixes each column's place in with its cards.
// A column's cards add up a random key per place and card (face included), so a search can
// follow a move card by card; the sum is then mixed, and the mixed columns added, so that two
// equal columns do not cancel.
class PositionHash {
  public:
    static uint64_t cardKey(int index, Card c);
    static uint64_t columnSum(const Column& c);
    // `index` is the column's place, looked at only while `ordered` (a deal is left).
    static uint64_t mixColumn(uint64_t sum, int index, bool ordered);
    static uint64_t column(const Column& c, int index, bool ordered) {
        return mixColumn(columnSum(c), index, ordered);
    }
    // Adds the stock to a sum of mixed column hashes.
    static uint64_t combine(uint64_t columnSum, int dealsLeft);
    // `exact`: the order of the columns counts while a deal is left.
    static uint64_t of(const Position& p, bool exact);
};

}  // namespace tf::model
