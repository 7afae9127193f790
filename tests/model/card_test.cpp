/*
 * Checks that a suit name, a rank and a facing make the matching card, and that unknown names or
 * ranks make none.
 */
#include "model/card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tf::model {
namespace {

TEST(CardText, EveryCardReadsBackFromItsText) {
    for (int s = 0; s < kSuits; ++s) {
        const Suit suit = static_cast<Suit>(s);
        for (int rank = 1; rank <= kRanks; ++rank) {
            for (const bool up : {false, true}) {
                const std::optional<Card> c = cardFromText(std::string(suitName(suit)), rank, up);
                ASSERT_TRUE(c) << suitName(suit) << " " << rank;
                EXPECT_EQ(*c, Card(suit, rank, up));
            }
        }
    }
}

// Ranks 0 and 14 lie just outside the valid 1 to 13. Suit names must match exactly, so a small
// letter, a plural or a trailing space is refused.
TEST(CardText, NoCardForTextTheGameDoesNotKnow) {
    const struct {
        std::string_view suit;
        int rank;
    } cases[] = {{"Spade", 0},  {"Spade", 14}, {"Heart", -1}, {"spade", 1},
                 {"Spades", 1}, {"", 5},       {"Joker", 1},  {"Diamond ", 13}};
    for (const auto& c : cases)
        EXPECT_FALSE(cardFromText(c.suit, c.rank)) << '"' << c.suit << "\" " << c.rank;
}

}  // namespace
}  // namespace tf::model
