/*
 * Judges a position in two steps: it tallies every card in the columns, the stock and the
 * completed runs by suit and rank, then compares the tally with the deck of a suit level. Only
 * when the cards add up does the check go on to the faces in the columns and the order of the
 * completed runs, so a fault reported there means the deck itself was right. Finding a level uses
 * the same tally without looking at faces or run order.
 */
#include "model/position_check.h"

#include <array>

#include "model/deck.h"
#include "model/sizes.h"

namespace tf::model {

namespace {

using Counts = std::array<std::array<int, kRanks + 1>, kSuits>;

// False when a byte is no card or has a rank outside 1..13.
bool count(Card c, Counts& n) {
    if (!c.isCard() || c.rank() < 1 || c.rank() > kRanks) return false;
    ++n[size_t(c.suit())][size_t(c.rank())];
    return true;
}

std::optional<Counts> countAll(const Position& p) {
    Counts n{};
    for (int i = 0; i < kColumns; ++i) {
        for (Card c : p.column(i).cards()) {
            if (!count(c, n)) return std::nullopt;
        }
    }
    for (Card c : p.stock()) {
        if (!count(c, n)) return std::nullopt;
    }
    for (int r = 0; r < p.completedRuns(); ++r) {
        for (Card c : p.completedRun(r)) {
            if (!count(c, n)) return std::nullopt;
        }
    }
    return n;
}

// A suit outside the level must count zero at every rank, so a stray suit fails as surely as a
// missing card.
bool isDeckOf(const Counts& n, int level) {
    const int per = Deck::setsPerSuit(level);
    for (int s = 0; s < kSuits; ++s) {
        const int want = Deck::inLevel(static_cast<Suit>(s), level) ? per : 0;
        for (int r = 1; r <= kRanks; ++r) {
            if (n[size_t(s)][size_t(r)] != want) return false;
        }
    }
    return true;
}

}  // namespace

PositionCheck::Fault PositionCheck::check(const Position& p, int level) {
    if (!Deck::validLevel(level)) return Fault::Level;
    const std::optional<Counts> n = countAll(p);
    if (!n || !isDeckOf(*n, level)) return Fault::Cards;
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = p.column(i);
        // Five cards at most may lie face down in each of the first four columns, four in the
        // others.
        const int dealtDown = i < kTallColumns ? kTallHeight - 1 : kShortHeight - 1;
        if (c.firstUp() > dealtDown) return Fault::FaceDown;
        // The game turns up every column's last card.
        if (!c.empty() && !c.last().faceUp()) return Fault::FaceDown;
        for (int k = 0; k < c.size(); ++k) {
            if (c.at(k).faceUp() != (k >= c.firstUp())) return Fault::FaceDown;
        }
    }
    for (int r = 0; r < p.completedRuns(); ++r) {
        const CompletedRun& run = p.completedRun(r);
        for (int k = 0; k < kRunLength; ++k) {
            // Index 0 must hold the Ace and index 12 the King; suits are not compared here.
            if (run[size_t(k)].rank() != k + 1) return Fault::Run;
        }
    }
    return Fault::None;
}

std::optional<int> PositionCheck::levelOf(const Position& p) {
    const std::optional<Counts> n = countAll(p);
    if (!n) return std::nullopt;
    for (int level = 1; level <= 3; ++level) {
        if (isDeckOf(*n, level)) return level;
    }
    return std::nullopt;
}

bool PositionCheck::countersAgree(const Position& p, int dealNumber, int dealsLeft, int pictures) {
    return dealNumber == kCards - static_cast<int>(p.stock().size()) &&
           dealsLeft == p.dealsLeft() && pictures == p.dealsLeft();
}

}  // namespace tf::model
