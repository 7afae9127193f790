/*
 * Builds a 104-card deck in which tests pin chosen cards to deal positions and the rest of the
 * level's cards fill the gaps. Pins are kept by position until build() runs, so they may be set in
 * any order, and a second pin on a position replaces the first. Nothing is shuffled: the same
 * level and pins give the same deck.
 */
#include "tests/support/deck_builder.h"

#include <algorithm>
#include <stdexcept>

namespace tf {

DeckBuilder::DeckBuilder(int level) : level_(level) {}

DeckBuilder& DeckBuilder::put(int position, const std::string& suit, int rank) {
    fixed_[position] = CardInfo{suit, rank, false};
    return *this;
}

int DeckBuilder::positionInColumn(int column, int depth) {
    const int rows = column < 4 ? 6 : 5;
    // Columns 0-3 are dealt six rows, the others five. Column 4 at depth 1 gives (5 - 1 - 1) * 10
    // + 4 = 34.
    return (rows - 1 - depth) * 10 + column;
}

DeckBuilder& DeckBuilder::top(int column, const std::string& suit, int rank) {
    return put(positionInColumn(column, 0), suit, rank);
}

std::vector<CardInfo> DeckBuilder::build() const {
    std::vector<CardInfo> pool;
    auto sets = [&](const char* suit, int n) {
        for (int s = 0; s < n; ++s) {
            for (int r = 1; r <= 13; ++r) pool.push_back({suit, r, false});
        }
    };
    if (level_ == 1) {
        sets(kSpade, 8);
    } else if (level_ == 2) {
        sets(kSpade, 4);
        sets(kHeart, 4);
    } else {
        sets(kSpade, 2);
        sets(kHeart, 2);
        sets(kDiamond, 2);
        sets(kClub, 2);
    }
    for (const auto& entry : fixed_) {
        // Clang 14 cannot capture a structured binding.
        const CardInfo& card = entry.second;
        auto it = std::find_if(pool.begin(), pool.end(), [&](const CardInfo& c) {
            return c.cardType == card.cardType && c.cardNumb == card.cardNumb;
        });
        if (it == pool.end()) throw std::invalid_argument("deck holds no more of that card");
        // One copy leaves the pool for each pin, so with pins inside 0..103 the pool holds exactly
        // as many cards as there are open positions below.
        pool.erase(it);
    }
    std::vector<CardInfo> deck(104);
    size_t next = 0;
    for (int i = 0; i < 104; ++i) {
        auto f = fixed_.find(i);
        deck[size_t(i)] = f != fixed_.end() ? f->second : pool[next++];
    }
    return deck;
}

}  // namespace tf
