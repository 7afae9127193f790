#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/position.h"

namespace tf::model {

// The positions one search has met, each kept whole, so that a position is never taken for
// another, as a hash could. A key holds the deals left and the cards of every column, faces
// included; the stock and the completed runs follow from those within one search. With the
// stock empty the columns are kept sorted, so that a shuffle of the columns is the same key.
class PositionKeySet {
  public:
    explicit PositionKeySet(size_t maxBytes);

    enum class Added { New, Known, Full };
    Added add(const Position& p);

    size_t size() const { return count_; }
    size_t bytes() const { return keys_.size() + slots_.size() * sizeof(uint64_t); }

  private:
    void encode(const Position& p);
    uint64_t hashAt(size_t offset) const;
    bool sameAt(size_t offset) const;
    bool grow();

    size_t maxBytes_;
    std::vector<uint8_t> keys_;    // keys one after another, each led by its length
    std::vector<uint64_t> slots_;  // offset + 1 in the high 40 bits, 24 bits of the hash below
    std::vector<uint8_t> key_;     // the key being looked up
    size_t count_ = 0;
};

}  // namespace tf::model
