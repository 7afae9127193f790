/*
 * Converts between a Position and lists of named cards. toPosition checks sizes before it fills
 * anything of limited room, and one bad card or list rejects the whole table, so a caller gets a
 * complete position or none. from writes the lists in the orders toPosition reads.
 */
#include "model/plain_table.h"

#include "model/sizes.h"

namespace tf::model {

namespace {

std::optional<Card> toCard(const PlainCard& c) {
    return cardFromText(c.suit, c.rank, c.faceUp);
}

PlainCard toPlain(Card c) {
    return {std::string(suitName(c.suit())), c.rank(), c.faceUp()};
}

}  // namespace

std::optional<Position> PlainTable::toPosition() const {
    // With at most eight runs here, addCompletedRun cannot fail below, so its result is not read.
    if (columns.size() != size_t(kColumns) || completed.size() > size_t(kRunsToWin))
        return std::nullopt;
    Position p;
    for (int i = 0; i < kColumns; ++i) {
        const std::vector<PlainCard>& cards = columns[size_t(i)];
        // Tested before the pushes, which add to a column of limited room.
        if (cards.size() > size_t(kColumnCapacity)) return std::nullopt;
        for (const PlainCard& pc : cards) {
            const std::optional<Card> c = toCard(pc);
            if (!c) return std::nullopt;
            p.column(i).push(*c);
        }
    }
    if (stock.size() > size_t(kStockCards)) return std::nullopt;
    std::vector<Card> deals;
    for (const PlainCard& pc : stock) {
        const std::optional<Card> c = toCard(pc);
        if (!c) return std::nullopt;
        deals.push_back(*c);
    }
    // Refuses part of a deal, such as 15 cards, and turns every card face down whatever its faceUp
    // said.
    if (!p.setStock(deals)) return std::nullopt;
    for (const std::vector<PlainCard>& cards : completed) {
        if (cards.size() != size_t(kRunLength)) return std::nullopt;
        CompletedRun run{};
        for (int k = 0; k < kRunLength; ++k) {
            const std::optional<Card> c = toCard(cards[size_t(k)]);
            // Index 0 must be an Ace and index 12 a King; suits may differ within a run.
            if (!c || c->rank() != k + 1) return std::nullopt;
            run[size_t(k)] = *c;
        }
        p.addCompletedRun(run);
    }
    return p;
}

PlainTable PlainTable::from(const Position& p) {
    PlainTable t;
    t.columns.resize(kColumns);
    for (int i = 0; i < kColumns; ++i) {
        for (Card c : p.column(i).cards()) t.columns[size_t(i)].push_back(toPlain(c));
    }
    // Only cards still to be dealt are listed; the emptied slots are left out.
    for (Card c : p.stock()) t.stock.push_back(toPlain(c));
    for (int r = 0; r < p.completedRuns(); ++r) {
        std::vector<PlainCard>& run = t.completed.emplace_back();
        for (Card c : p.completedRun(r)) run.push_back(toPlain(c));
    }
    return t;
}

std::vector<PlainCard> PlainTable::run(Suit s) {
    std::vector<PlainCard> out;
    for (int r = 1; r <= kRanks; ++r) out.push_back({std::string(suitName(s)), r, true});
    return out;
}

}  // namespace tf::model
