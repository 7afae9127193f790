#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/card.h"
#include "model/column.h"
#include "model/move.h"
#include "model/sizes.h"

namespace tf::model {

// A completed run as it left the table: Ace first, King last, each card with the face it had.
using CompletedRun = std::array<Card, kRunLength>;

// The whole table as a plain value: ten columns, the stock still to deal, the completed runs.
// Every field is bytes, so a copy is one block copy and equal positions are equal bytes.
class Position {
  public:
    // The table after the opening deal of `deck` (dealing order): deck position i goes to
    // column i mod 10, the last card of every column face up, the rest of the deck the stock.
    static Position opening(std::span<const Card, kCards> deck);

    const Column& column(int i) const { return columns_[size_t(i)]; }
    Column& column(int i) { return columns_[size_t(i)]; }

    int dealsLeft() const { return dealsLeft_; }
    // The cards still in the stock, the next deal's ten first.
    std::span<const Card> stock() const {
        return {stock_.data() + (kStockCards - kDealSize * dealsLeft_),
                size_t(kDealSize * dealsLeft_)};
    }
    // Sets the stock to `cards` (face down, dealing order); false when it is not whole deals.
    bool setStock(std::span<const Card> cards);

    int completedRuns() const { return runCount_; }
    const CompletedRun& completedRun(int i) const { return runs_[size_t(i)]; }
    // Lays a run on the pile as if it had been completed; false when the pile is full.
    bool addCompletedRun(const CompletedRun& run);
    bool won() const { return runCount_ == kRunsToWin; }

    // The player may move the last `count` cards of `from` onto `to`.
    bool canMove(int from, int to, int count) const;
    bool canDeal() const;
    bool isLegal(const Move& m) const {
        return m.isDeal() ? canDeal() : canMove(m.from, m.to, m.count);
    }

    // Plays a legal move and writes what it caused into `m`. Completed runs are tested as the
    // game does: on the receiving column after a move, on every column after a deal.
    void apply(Move& m, bool mixedSuit);
    // Takes back a move that apply played last.
    void undo(const Move& m);

    friend bool operator==(const Position&, const Position&) = default;
    // The same game ahead: the same columns, stock and number of completed runs. Which runs
    // they are, and in what order they left, changes no move to come.
    bool samePlay(const Position& o) const;

  private:
    void completeIn(int col, Move& m, bool mixedSuit);
    void restoreRun(int col, bool uncovered);

    std::array<Column, kColumns> columns_{};
    std::array<Card, kStockCards> stock_{};  // dealt slots are zero
    std::array<CompletedRun, kRunsToWin> runs_{};
    uint8_t dealsLeft_ = 0;
    uint8_t runCount_ = 0;
};

}  // namespace tf::model
