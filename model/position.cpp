/*
 * Makes each step of the game an exact, reversible change to a plain value. apply records in the
 * move which cards turned up and which columns completed a run, and undo works through that record
 * backwards, so moves must be undone newest first. The pile of runs is a stack shared by
 * completeIn and restoreRun. Emptied stock and run slots are reset, since equality compares whole
 * arrays.
 */
#include "model/position.h"

#include <algorithm>
#include <type_traits>

#include "model/rules.h"

namespace tf::model {

static_assert(std::is_trivially_copyable_v<Position>);

Position Position::opening(std::span<const Card, kCards> deck) {
    Position p;
    for (int i = 0; i < kDealtCards; ++i)
        p.columns_[size_t(i % kColumns)].push(deck[size_t(i)].down());
    for (Column& c : p.columns_) c.openLast();
    p.setStock(deck.subspan(kDealtCards));
    return p;
}

// The cards sit at the end of the array, where stock() looks: 20 cards start at kStockCards - 20
// with two deals left. A refused list leaves the old stock in place.
bool Position::setStock(std::span<const Card> cards) {
    const int n = static_cast<int>(cards.size());
    if (n % kDealSize != 0 || n > kStockCards) return false;
    stock_ = {};
    const int first = kStockCards - n;
    for (int i = 0; i < n; ++i) stock_[size_t(first + i)] = cards[size_t(i)].down();
    dealsLeft_ = static_cast<uint8_t>(n / kDealSize);
    return true;
}

bool Position::addCompletedRun(const CompletedRun& run) {
    if (runCount_ >= kRunsToWin) return false;
    runs_[runCount_++] = run;
    return true;
}

bool Position::samePlay(const Position& o) const {
    const auto a = stock(), b = o.stock();
    return columns_ == o.columns_ && dealsLeft_ == o.dealsLeft_ && runCount_ == o.runCount_ &&
           std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool Position::canMove(int from, int to, int count) const {
    if (from < 0 || from >= kColumns || to < 0 || to >= kColumns || from == to) return false;
    const Column& src = columns_[size_t(from)];
    const Column& dst = columns_[size_t(to)];
    if (count < 1 || count > src.size() || dst.size() + count > kColumnCapacity) return false;
    const int start = src.size() - count;
    return Rules::canLift(src.cards(), start) && Rules::canDrop(dst.cards(), src.at(start));
}

bool Position::canDeal() const {
    if (dealsLeft_ == 0) return false;
    return std::none_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.full(); });
}

void Position::completeIn(int col, Move& m, bool mixedSuit) {
    Column& c = columns_[size_t(col)];
    if (!Rules::completes(c.cards(), mixedSuit)) return;
    std::array<Card, kRunLength> taken;
    c.take(kRunLength, taken.data());
    CompletedRun& run = runs_[runCount_++];
    // Lifted cards come King first, while the pile stores Ace first.
    std::reverse_copy(taken.begin(), taken.end(), run.begin());
    m.completed = static_cast<uint16_t>(m.completed | (1u << col));
    if (c.openLast()) m.uncovered = static_cast<uint16_t>(m.uncovered | (1u << col));
}

void Position::restoreRun(int col, bool uncovered) {
    Column& c = columns_[size_t(col)];
    // Must come before the run is put back, while the uncovered card is still last.
    if (uncovered) c.closeLast();
    CompletedRun& run = runs_[--runCount_];
    std::array<Card, kRunLength> back;
    std::reverse_copy(run.begin(), run.end(), back.begin());
    run = {};
    c.put(back.data(), kRunLength);
}

void Position::apply(Move& m, bool mixedSuit) {
    // A move played again still carries its old effects, and undo would act on those stale bits.
    m.flipped = false;
    m.completed = 0;
    m.uncovered = 0;
    if (m.isDeal()) {
        const int first = kStockCards - kDealSize * dealsLeft_;
        for (int i = 0; i < kColumns; ++i) {
            Card& slot = stock_[size_t(first + i)];
            columns_[size_t(i)].push(slot.up());
            slot = Card{};
        }
        --dealsLeft_;
        // Tested once all ten cards have landed, in rising column order, which undo relies on.
        for (int i = 0; i < kColumns; ++i) completeIn(i, m, mixedSuit);
        return;
    }
    Card moved[kColumnCapacity];
    columns_[m.from].take(m.count, moved);
    columns_[m.to].put(moved, m.count);
    m.flipped = columns_[m.from].openLast();
    completeIn(m.to, m, mixedSuit);
}

void Position::undo(const Move& m) {
    if (m.isDeal()) {
        // The newest run comes off first: if columns 2 and 5 completed, 5 must be restored before
        // 2.
        for (int i = kColumns - 1; i >= 0; --i) {
            if (m.completedIn(i)) restoreRun(i, m.uncoveredIn(i));
        }
        // Raised first so that the formula below gives the same slots apply emptied.
        ++dealsLeft_;
        const int first = kStockCards - kDealSize * dealsLeft_;
        for (int i = 0; i < kColumns; ++i) {
            Card c;
            columns_[size_t(i)].take(1, &c);
            stock_[size_t(first + i)] = c.down();
        }
        return;
    }
    // The moved cards are part of the completed run, so it has to return before they can be taken.
    if (m.completedIn(m.to)) restoreRun(m.to, m.uncoveredIn(m.to));
    Card moved[kColumnCapacity];
    columns_[m.to].take(m.count, moved);
    if (m.flipped) columns_[m.from].closeLast();
    columns_[m.from].put(moved, m.count);
}

}  // namespace tf::model
