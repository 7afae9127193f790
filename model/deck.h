#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/card.h"
#include "model/sizes.h"

namespace tf::model {

using DeckCards = std::array<Card, kCards>;

// The 104 cards of a suit level and the deal a number stands for.
class Deck {
  public:
    static constexpr int64_t kFirstNumber = 1;
    static constexpr int64_t kLastNumber = 2147483647;  // 2^31 - 1

    static constexpr bool validLevel(int level) { return level >= 1 && level <= 3; }
    static constexpr bool validNumber(int64_t n) { return n >= kFirstNumber && n <= kLastNumber; }
    // Suits in play at a level (1, 2 or 4), and how many sets of thirteen each suit has.
    static int suitsAt(int level);
    static int setsPerSuit(int level) { return 8 / suitsAt(level); }
    // Whether `s` is one of the suits dealt at `level`.
    static bool inLevel(Suit s, int level);

    // The sets in the order they are built, ranks 1 to 13 within each set: eight of Spades;
    // four of Spades then four of Hearts; two each of Spades, Hearts, Diamonds and Clubs.
    static std::optional<DeckCards> sets(int level);

    // The deck of deal `number` at `level`, in dealing order. At two and four suits the sets
    // are first drawn one by one from a temporary list (an index below count - 1, so the last
    // entry only when it is alone), then the deck is shuffled (Fisher-Yates); every draw comes
    // from the number's generator.
    static std::optional<DeckCards> forDeal(int64_t number, int level);
};

}  // namespace tf::model
