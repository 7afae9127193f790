#include "model/deck.h"

#include <utility>
#include <vector>

#include "model/deal_random.h"

namespace tf::model {

int Deck::suitsAt(int level) {
    return level == 1 ? 1 : level == 2 ? 2 : 4;
}

bool Deck::inLevel(Suit s, int level) {
    switch (level) {
        case 1:
            return s == Suit::Spade;
        case 2:
            return s == Suit::Spade || s == Suit::Heart;
        case 3:
            return true;
    }
    return false;
}

std::optional<DeckCards> Deck::sets(int level) {
    if (!validLevel(level)) return std::nullopt;
    // The suit of each of the eight sets, in building order.
    static constexpr Suit kSets[3][kRunsToWin] = {
        {Suit::Spade, Suit::Spade, Suit::Spade, Suit::Spade, Suit::Spade, Suit::Spade, Suit::Spade,
         Suit::Spade},
        {Suit::Spade, Suit::Spade, Suit::Spade, Suit::Spade, Suit::Heart, Suit::Heart, Suit::Heart,
         Suit::Heart},
        {Suit::Spade, Suit::Spade, Suit::Heart, Suit::Heart, Suit::Diamond, Suit::Diamond,
         Suit::Club, Suit::Club},
    };
    DeckCards out{};
    for (int set = 0; set < kRunsToWin; ++set) {
        for (int r = 1; r <= kRanks; ++r)
            out[size_t(set * kRanks + r - 1)] = Card(kSets[level - 1][set], r);
    }
    return out;
}

std::optional<DeckCards> Deck::forDeal(int64_t number, int level) {
    std::optional<DeckCards> built = sets(level);
    if (!built || !validNumber(number)) return std::nullopt;
    // The level is part of the seed: the same number at two and four suits would otherwise
    // share every draw, and so the order of the ranks.
    DealRandom rng(static_cast<uint64_t>(level) << 32 | static_cast<uint64_t>(number));
    DeckCards deck = *built;
    if (level > 1) {
        std::vector<Card> temp(built->begin(), built->end());
        for (size_t i = 0; i < deck.size(); ++i) {
            const uint32_t count = static_cast<uint32_t>(temp.size());
            const uint32_t k = count > 1 ? rng.below(count - 1) : 0;
            deck[i] = temp[k];
            temp.erase(temp.begin() + k);
        }
    }
    for (uint32_t n = kCards; n > 1;) {
        const uint32_t k = rng.below(n);
        --n;
        std::swap(deck[k], deck[n]);
    }
    return deck;
}

}  // namespace tf::model
