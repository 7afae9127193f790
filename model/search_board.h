#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/move.h"
#include "model/position.h"

namespace tf::model {

// How the searches weigh what a position shows; higher estimates are tried first.
struct EstimateWeights {
    int run = 1000;          // a completed run
    int faceDown = 40;       // a face-down card
    int rankBreak = 20;      // face-up neighbours whose ranks do not fall by one
    int suitBreak = 12;      // neighbours that fall by one rank in another suit
    int mixedSuitBreak = 5;  // the same, with mixed suits completing runs
    int emptyColumn = 25;
    int stockCard = 15;  // about what a dealt card costs: most land as a break
};

// A position with what a search keeps up to date beside it, move by move: each column's hash,
// the figures the estimate adds up, and where each column's movable run starts.
class SearchBoard {
  public:
    // `exact`: while a deal is left, positions that differ in column order are told apart and
    // a whole column moves into an empty one, as a search that proves a loss needs. Without
    // it a shuffle of the columns counts as the same position throughout, which merges more
    // positions, and is good enough for a search that only looks for a win.
    void reset(const Position& p, bool mixedSuit, const EstimateWeights& weights,
               bool exact = false);

    const Position& position() const { return pos_; }
    uint64_t hash() const;
    int estimate() const;

    // Every legal move but those that lead nowhere new. A run goes into the first empty column
    // only: the same run in another one is a move away from there. With the stock empty, a
    // whole column into an empty one changes nothing (column order then does not matter);
    // while a deal is left it is a real move (the deal lays different cards on the two), made
    // only when exact.
    void moves(std::vector<Move>& out) const;

    void apply(Move& m);
    void undo(const Move& m);

    // A move tried and taken back: what it changed beside the cards is put back as it was. One
    // tried move at a time (a deal keeps its copy in the board).
    struct Saved;
    Saved save(const Move& m);
    void untry(const Move& m, const Saved& s);

  private:
    enum Stat { kDown, kRankBreaks, kSuitBreaks, kEmpty, kStats };
    using Stats = std::array<int16_t, kStats>;
    struct ColumnState {
        uint64_t sum = 0;    // the column's card keys
        uint64_t mixed = 0;  // its hash
        Stats stats{};
        int16_t movable = -1;  // where the movable run starts
        int8_t size = 0;
        int8_t lastRank = 0;  // 0 when empty
        int8_t topRank = 0;   // of the movable run's first card
    };

  public:
    struct Saved {
        ColumnState from, to;
        Stats total;
        uint64_t hashes;
    };

  private:
    static Stats statsOf(const Column& c);
    void refresh(int column);
    void refreshAll();
    void account(const ColumnState& c, int sign);
    void follow(Move& m);  // applies a run move, updating the two columns card by card
    void followDeal(Move& m);
    void settle(ColumnState& c, int column);
    bool ordered() const { return exact_ && pos_.dealsLeft() > 0; }

    Position pos_;
    bool mixedSuit_ = false;
    bool exact_ = false;
    EstimateWeights weights_;
    std::array<ColumnState, kColumns> columns_{};
    Stats total_{};
    uint64_t hashes_ = 0;  // the sum of the columns' hashes
    std::array<ColumnState, kColumns> beforeDeal_{};
};

}  // namespace tf::model
