#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"
#include "model/sizes.h"

namespace tf::model {

// One hinted move: the whole movable run of column `from` (`count` cards) onto column `to`.
struct Hint {
    int8_t from = 0;
    int8_t to = 0;
    uint8_t count = 0;
    friend bool operator==(const Hint&, const Hint&) = default;
};

// A caller-owned list with room for every hint a table can give, so a search allocates nothing.
class HintList {
  public:
    static constexpr int kCapacity = kColumns * (kColumns - 1);

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Hint& operator[](int i) const { return items_[size_t(i)]; }
    const Hint* begin() const { return items_.data(); }
    const Hint* end() const { return items_.data() + size_; }
    void clear() { size_ = 0; }
    void push(Hint h) { items_[size_t(size_++)] = h; }

  private:
    std::array<Hint, kCapacity> items_{};
    int size_ = 0;
};

// The hint button's searches.
class HintSearch {
  public:
    // Every move of a source column's whole movable run onto another column whose last card is
    // one rank higher (any suit), by source column, then by target column. Never a part of a
    // run, never an empty column as target; moves that gain nothing are listed too.
    static void list(const Position& p, HintList& out);

    // When the list is empty, the display falls back on these.
    // Some column has no card.
    static bool hasEmptyColumn(const Position& p);
    // The run worth moving into an empty column: the longest movable run that is not a whole
    // column, the later column winning a tie; column -1 (and count 0) when there is none.
    struct ColumnRun {
        int column = -1;
        int count = 0;
        friend bool operator==(const ColumnRun&, const ColumnRun&) = default;
    };
    static ColumnRun biggestMovableRun(const Position& p);
    // The last empty column, or -1.
    static int lastEmptyColumn(const Position& p);
    // The stock still holds a deal.
    static bool stockHasDeal(const Position& p) { return p.dealsLeft() > 0; }
};

}  // namespace tf::model
