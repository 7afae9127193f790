#include "model/deck_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace tf::model {
namespace {

// Two sets of Hearts dealt one after the other (places 0..12 and 13..25), then two of Spades.
std::vector<std::optional<Card>> twoOfEach() {
    std::vector<std::optional<Card>> deck;
    for (Suit s : {Suit::Heart, Suit::Spade}) {
        for (int set = 0; set < 2; ++set) {
            for (int rank = 1; rank <= 13; ++rank) deck.push_back(Card(s, rank));
        }
    }
    return deck;
}

CompletedRun heartRun() {
    CompletedRun run{};
    for (int rank = 1; rank <= 13; ++rank) run[size_t(rank - 1)] = Card(Suit::Heart, rank, true);
    return run;
}

// A run brought back takes places that are its own cards' and that no other card holds: the
// first free copy of each rank, never a place on the table, in another run or an unreadable one.
TEST(DeckPlaces, ARunTakesTheFirstFreePlaceOfEachOfItsCards) {
    std::vector<std::optional<Card>> deck = twoOfEach();
    deck[2].reset();  // the first Heart 3 cannot be read
    // The first Ace and Queen lie elsewhere (on the table, in another run).
    const std::vector<int> elsewhere = {0, 11};
    const DeckPlaces::RunPlaces places = DeckPlaces::ofRun(deck, elsewhere, heartRun(), 25);
    // The second copies of the Ace, 3 and Queen; the King at its own place.
    const DeckPlaces::RunPlaces want = {13, 1, 15, 3, 4, 5, 6, 7, 8, 9, 10, 24, 25};
    EXPECT_EQ(places, want);
    std::set<int> seen;
    for (int rank = 1; rank <= 13; ++rank) {
        const int g = places[size_t(rank - 1)];
        SCOPED_TRACE(rank);
        ASSERT_TRUE(deck[size_t(g)].has_value());
        EXPECT_EQ(deck[size_t(g)]->identity(), Card(Suit::Heart, rank).identity());
        EXPECT_TRUE(seen.insert(g).second) << "place " << g << " taken twice";
    }
}

}  // namespace
}  // namespace tf::model
