#pragma once

#include <cstdint>

namespace tf::model {

// One action as a value: a run moved from one column to another, or a deal of ten cards. What
// it caused (a card turned up, completed runs) is written by Position::apply, so that
// Position::undo takes it back exactly.
struct Move {
    enum class Kind : uint8_t { Run, Deal };

    Kind kind = Kind::Run;
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t count = 0;
    // The source column's new last card was face down and turned up (a run move only).
    bool flipped = false;
    // A bit per column that completed a run: the receiving column after a move, any column
    // after a deal.
    uint16_t completed = 0;
    // A bit per column where the card a leaving run uncovered was face down and turned up.
    uint16_t uncovered = 0;

    static constexpr Move run(int from, int to, int count) {
        Move m;
        m.from = static_cast<uint8_t>(from);
        m.to = static_cast<uint8_t>(to);
        m.count = static_cast<uint8_t>(count);
        return m;
    }
    static constexpr Move deal() {
        Move m;
        m.kind = Kind::Deal;
        return m;
    }

    constexpr bool isDeal() const { return kind == Kind::Deal; }
    constexpr bool completedIn(int column) const { return (completed >> column) & 1u; }
    constexpr bool uncoveredIn(int column) const { return (uncovered >> column) & 1u; }

    // The same action, whatever it caused.
    constexpr bool sameAction(const Move& o) const {
        return kind == o.kind && (isDeal() || (from == o.from && to == o.to && count == o.count));
    }
    friend constexpr bool operator==(const Move&, const Move&) = default;
};

}  // namespace tf::model
