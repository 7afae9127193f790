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

// A position with what a search keeps up to date beside it: each column's hash and the
// figures the estimate adds up.
class SearchBoard {
  public:
    void reset(const Position& p, bool mixedSuit, const EstimateWeights& weights);

    const Position& position() const { return pos_; }
    uint64_t hash() const;
    int estimate() const;

    // Every legal move but those that change nothing: a whole column into an empty one, and a
    // run into a second empty column when it could go into the first.
    void moves(std::vector<Move>& out) const;

    void apply(Move& m);
    void undo(const Move& m);

    // What a move changes beside the cards, so that a move tried and taken back costs no
    // recount.
    struct Saved {
        uint64_t hashFrom = 0, hashTo = 0;
        std::array<int16_t, 4> statsFrom{}, statsTo{}, total{};
    };
    Saved save(const Move& m) const;
    void tryMove(Move& m) { apply(m); }
    void untry(const Move& m, const Saved& s);

  private:
    // Per column: face-down cards, rank breaks, suit breaks, whether empty.
    using Stats = std::array<int16_t, 4>;
    static Stats statsOf(const Column& c);
    void refresh(int column);
    void changed(const Move& m);

    Position pos_;
    bool mixedSuit_ = false;
    EstimateWeights weights_;
    std::array<uint64_t, kColumns> hashes_{};
    std::array<Stats, kColumns> stats_{};
    Stats total_{};
};

}  // namespace tf::model
