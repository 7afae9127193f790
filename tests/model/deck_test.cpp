/*
 * Checks which cards Deck gives for a level and a number, and how Position lays them out. One
 * parameterized suite counts the ranks within each suit, another compares whole decks with stored
 * texts written in the notation of test::text. Plain tests cover the unshuffled sets, refused
 * arguments and the difference between neighbouring deals. The opening tests follow a deck by
 * index: rows of ten onto the columns first, then the stock, which later deals take in the same
 * order.
 */
#include "model/deck.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "model/position.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

// ---------------------------------------------------------------------------------------------
// The deck of each level.

struct Composition {
    int level;
    std::map<Suit, int> perSuit;  // cards of each suit; every rank the same share of them
};

// GoogleTest finds this function by argument-dependent lookup when it prints the parameter;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Composition& c, std::ostream* os) {
    *os << "level " << c.level;
}

class Decks : public ::testing::TestWithParam<Composition> {};

TEST_P(Decks, HoldTheLevelsSuitsEveryRankAlike) {
    const Composition& c = GetParam();
    // The first and last numbers are the two ends of the accepted range, with one ordinary number
    // between them.
    for (const int64_t number : {int64_t{1}, int64_t{77}, Deck::kLastNumber}) {
        const std::optional<DeckCards> deck = Deck::forDeal(number, c.level);
        ASSERT_TRUE(deck);
        // One slot more than there are ranks, so that a rank from 1 to 13 is its own index and
        // slot 0 stays unused.
        std::map<Suit, std::array<int, kRanks + 1>> counts;
        for (Card k : *deck) {
            // Both bounds are asserted before the rank is used as an index, since a wrong rank
            // would count outside the array.
            ASSERT_GE(k.rank(), 1);
            ASSERT_LE(k.rank(), kRanks);
            ++counts[k.suit()][size_t(k.rank())];
        }
        // Catches a suit that does not belong to the level. The loop below walks the expected
        // suits and would pass over an extra one.
        ASSERT_EQ(counts.size(), c.perSuit.size());
        for (const auto& [suit, n] : c.perSuit) {
            // With 13 ranks, 104 Spades mean eight of each rank at level 1, 52 of a suit mean four
            // at level 2, and 26 mean two at level 3.
            for (int r = 1; r <= kRanks; ++r)
                EXPECT_EQ(counts[suit][size_t(r)], n / kRanks) << suitName(suit) << " " << r;
        }
    }
}

// The suit counts of each level add up to 104, so a deck of another size cannot satisfy a case.
INSTANTIATE_TEST_SUITE_P(Levels, Decks,
                         ::testing::Values(Composition{1, {{Suit::Spade, 104}}},
                                           Composition{2, {{Suit::Spade, 52}, {Suit::Heart, 52}}},
                                           Composition{3,
                                                       {{Suit::Spade, 26},
                                                        {Suit::Heart, 26},
                                                        {Suit::Club, 26},
                                                        {Suit::Diamond, 26}}}));

TEST(Deck, SetsAreBuiltInOrderAceToKing) {
    const DeckCards d = *Deck::sets(3);
    const Suit order[] = {Suit::Spade,   Suit::Spade,   Suit::Heart, Suit::Heart,
                          Suit::Diamond, Suit::Diamond, Suit::Club,  Suit::Club};
    // The quotient picks the set and the remainder the rank: card 30 lies in set 2, a Heart set,
    // and has rank 30 % 13 + 1 = 5.
    for (int i = 0; i < kCards; ++i) {
        EXPECT_EQ(d[size_t(i)].suit(), order[i / kRanks]) << i;
        EXPECT_EQ(d[size_t(i)].rank(), i % kRanks + 1) << i;
    }
}

// Levels 0 and 4 lie just outside 1 to 3. Among the numbers, zero, a negative one and the one
// after the last are refused, while the last itself still gives a deck.
TEST(Deck, NothingOutsideTheLevelsAndNumbers) {
    EXPECT_FALSE(Deck::forDeal(1, 0));
    EXPECT_FALSE(Deck::forDeal(1, 4));
    EXPECT_FALSE(Deck::forDeal(0, 1));
    EXPECT_FALSE(Deck::forDeal(-5, 2));
    EXPECT_FALSE(Deck::forDeal(Deck::kLastNumber + 1, 3));
    EXPECT_TRUE(Deck::forDeal(Deck::kLastNumber, 3));
}

// ---------------------------------------------------------------------------------------------
// A number is the same deal on every machine: these decks were computed once and written down,
// so any change of the generator, the draw or the shuffle shows here.

struct PinnedDeal {
    int level;
    int64_t number;
    // Written without face marks, because the deck overload of test::text turns each card up
    // before writing it.
    const char* deck;  // dealing order
};

void PrintTo(const PinnedDeal& c, std::ostream* os) {
    *os << "level " << c.level << " deal " << c.number;
}

class Pinned : public ::testing::TestWithParam<PinnedDeal> {};

TEST_P(Pinned, NumberGivesTheSameDeck) {
    const PinnedDeal& c = GetParam();
    // Text is compared instead of cards, so a failure shows both decks in readable form. The order
    // counts as well as the contents.
    EXPECT_EQ(test::text(*Deck::forDeal(c.number, c.level)), c.deck);
}

// Three numbers are pinned at each of the three levels, so a change that touches the decks of a
// single level is noticed too.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Pinned,
    ::testing::Values(
        PinnedDeal{1, 1,
                   "Ts 3s 5s 7s As 8s Js 8s 3s 5s 2s 7s Js 5s Js 9s Ts Qs 6s 9s Qs Js 8s 4s 4s 8s "
                   "4s 7s As 9s 2s 5s 2s Ks Ks As 5s Qs 7s 3s 3s 6s 6s Ts 3s 6s Ts 6s 6s As As Ks "
                   "As 8s Ks 4s 4s Ks 8s 3s Ts 4s 6s 7s 2s 8s Js 3s Ks 9s 5s 5s Js As Js Ks Ts 2s "
                   "9s 9s 9s 5s 6s Ks 8s Qs Ts Qs Js 7s 7s Qs 3s 7s 2s Qs 4s 2s As Ts 9s Qs 4s 2s"},
        PinnedDeal{1, 1000,
                   "Js 5s Ks 2s 6s 3s 8s Qs 8s 2s 6s Ks 9s Qs 4s 6s Qs 8s 5s Ts Qs 7s Qs As 3s Ks "
                   "9s 8s 2s Ts Qs 8s Js 5s Qs Js Ts Ks Ks 5s 6s Qs 9s Ts 9s As 4s 6s Js Js 7s Ts "
                   "5s Ks 3s 7s 5s 3s 4s 2s 9s Ts 8s 9s As 4s As 7s 3s 9s 4s Js 5s As 3s 6s 8s 6s "
                   "2s 7s Ts 7s 2s 7s Ks 3s 8s As 2s 5s Ts 6s 4s 3s 4s 9s As Ks Js Js 7s 2s 4s As"},
        PinnedDeal{1, 2147483647,
                   "As 5s Ks Ts Ts 6s 3s 4s As Ts Ts Ks As 8s Ts 4s 4s Js Qs 7s 7s 8s 8s Qs Ts As "
                   "Qs 9s 9s 2s Js 4s Qs 6s 4s 8s 5s 6s 2s Ts 8s 4s 6s 6s 5s As 8s 8s Js Qs Ts 9s "
                   "6s 2s Qs 3s 2s Qs Ks 7s As 9s 5s Ks 7s 7s 2s 8s Ks 3s 9s 7s 5s Js 3s 4s 9s 2s "
                   "4s Js Ks 3s Qs As 3s Ks 5s 3s 7s 2s 9s Ks Js 6s 7s 5s Js 6s 3s 9s 2s As Js 5s"},
        PinnedDeal{2, 1,
                   "Js 3h 7s Th 4h Ks 3s 2s Th 4s 9s As 8s Ah 5s 5s Ah Ts Jh 7s 7h 3s 9s 7s Ah Qh "
                   "Ks 5h 6s Js 4h 6h 5h Ks 3s 9s Jh 5s Ks 4h 6s Th 3s Qs Qh As 6h 3h 2h 8s 4h 8h "
                   "Jh 2h Qh 2s 2h Ts 6s 7h 3h 9h 9s Kh 2h 4s As Ah 4s 8s 4s 7h 2s 9h 8h 5h 5h Kh "
                   "Js 9h Kh 3h Js Jh Kh 6h 8h Ts Qs 6h 2s As Qs 8s 9h Qh 8h Qs 5s Ts Th 6s 7h 7s"},
        PinnedDeal{2, 1000,
                   "Ts Ah 8s 3s 6s 5s 6s Qh Qh Ks 7s Qs Th 2s 7h 5s 3s 6h 3h 9h 7h As 9h 6h 3s Ks "
                   "4h As 4h Js 5h 3h Js 8s 5h 8h Ts 7s As 8h Jh Kh 8h 5h 3s 4h 4s Ah Js 2s Ts 6s "
                   "6s 2h 3h 2s 9h 3h Js 7s Qs 2h Ks 9s Jh 9h Jh Th Ks Qh Th 6h 4h Ah 2s 8s Ts Ah "
                   "5h 2h 8s 4s 2h Jh 4s 9s 6h 7h 8h 9s Kh Qh 5s Qs 4s 7h Kh Th Kh Qs 9s 5s As 7s"},
        PinnedDeal{2, 2147483647,
                   "As Kh 4h Qh As 6s 7s 2h 5s 6h 8h 7s 9h 2h Th Ks Th Qh 6s 8s 8s 6h 9s 8h 8h 9s "
                   "3h 4h Ts 6h Ts 3h 4s Kh 3s Qs 9h 9s Qs 9h 5s 3h Ah 5h 7s 4s 8h 7h Ks Jh 6s Jh "
                   "2h 5h 4s 2s Js Th Qh Kh Th As 5s 7s 2h 3s Ah Ts Qh 7h 7h 5s 2s Ah 5h Ks 8s Js "
                   "6h 7h Js Jh 2s As 3h 3s Qs 4h Js Jh Ts 9s 9h 4s 4h 8s Ks Kh Qs 6s Ah 2s 3s 5h"},
        PinnedDeal{3, 1,
                   "Qd 3c Kc 8h 7h As Ad 6d Ts 8c 2s 9s Kc 6s 9s 2s 9d 4h 4c Qh 8s 8h 2h Ac 5c 7d "
                   "Ac 3h 2c 6h 8c 9h Th 4h Qc 5s 8d Ah 4s Jc Kh 4s 9h 3d Qh 7c 3h 8s 4d 8d Jh 3s "
                   "9c 3s 7s 4d Th 9d 6c Jc Kh 5s Ks Qs 7s Qc 3d 2d 7d Jd 5d Td 5d Jh Td Jd Tc Qd "
                   "Ks 7c 6s Ts Qs As 6d Js 6h 2d 4c Ah Tc 9c 5h 2h 5h 2c Kd 3c 5c 6c Js Ad Kd 7h"},
        PinnedDeal{3, 1000,
                   "Tc Td 4c 2c 6d 8h Jc 6s 2s 6d 5d Qd Jc 8d 3d Th Js 3c 3h 4s 7h 6c 3s 4d 3c 7d "
                   "6h Qd 4h 9s As Jd Kd 5s Kc 6c Ah 9h Qh Ac 8d 2c 5d 2d 2d Td 3d 7s 8s As Kh 5h "
                   "Qs 9s Th Ah Ac 4d 2h Qc 8h 2s 9d 3h 9c 2h 6h 7h 5c Jh 4c 5s Kh Ks 7c Kd Qc Qh "
                   "Jd Qs 9c 9d Ad 8c Ts Ts 7d 5c 4h 8s 5h 8c 3s 6s 7s Js 4s Kc Tc Jh Ks 9h Ad 7c"},
        PinnedDeal{
            3, 2147483647,
            "Kh Td Ts 6s 3c 9c 8h 5s 4h 7c Ah 7s Qc 7h 4s 3d 2c Tc Qd 4h 8d 5d 6d 5h 3c Jd "
            "2s 5s 7h 2d 9c 2h Jc 5c 6h Ts Ad Kd 5c 2c Tc 3s 6c Th 7s 6c Qs 8c Jh Jd Qh Ks "
            "Kd 2d 3d Th Ac 8s Ah 2s 3h 6d 8d Kc Ks 7d 4d 6s Kc Ad Qh 9h Jc Qc 4d 6h 5h 4c "
            "5d 7c 8s 8h 9d 7d 9s Js Qs 2h Qd Ac As Js Td 9d 4s Kh 9h 3s 8c Jh 9s 3h 4c As"}));

TEST(Deck, NeighbouringNumbersAndLevelsDealApart) {
    std::set<std::string> seen;
    for (int level = 1; level <= 3; ++level) {
        // The set drops duplicates, so two equal decks among the 3 * 200 deals would leave fewer
        // than 600 entries.
        for (int64_t n = 1; n <= 200; ++n) seen.insert(test::text(*Deck::forDeal(n, level)));
    }
    EXPECT_EQ(seen.size(), 600u);
    // Two and four suits of one number do not share the order of their ranks.
    auto ranks = [](const DeckCards& d) {
        std::string s;
        // Keeps the rank and drops the suit, an Ace becoming 'b' and a King 'n'. Full texts of two
        // levels would differ by their suits alone and prove nothing about the order.
        for (Card k : d) s += char('a' + k.rank());
        return s;
    };
    EXPECT_NE(ranks(*Deck::forDeal(5, 2)), ranks(*Deck::forDeal(5, 3)));
}

// ---------------------------------------------------------------------------------------------
// The opening deal.

TEST(Opening, DealsFiftyFourCardsTheLastOfEachColumnFaceUp) {
    const DeckCards deck = *Deck::forDeal(42, 3);
    const Position p = Position::opening(deck);
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = p.column(c);
        // Four columns of six and six of five make 54 cards.
        ASSERT_EQ(col.size(), c < 4 ? 6 : 5) << c;
        EXPECT_EQ(col.firstUp(), col.size() - 1);
        for (int r = 0; r < col.size(); ++r) {
            // The deck is laid out in rows across the columns: row 2 of column 3 is card 2 * 10 +
            // 3 = 23. The sixth row ends after column 3, with card 53. Faces have their own
            // expectation on the next line.
            EXPECT_EQ(col.at(r).identity(), deck[size_t(r * kColumns + c)].identity());
            EXPECT_EQ(col.at(r).faceUp(), r == col.size() - 1);
        }
    }
    ASSERT_EQ(p.dealsLeft(), kDeals);
    ASSERT_EQ(p.stock().size(), size_t(kStockCards));
    for (int i = 0; i < kStockCards; ++i) {
        // The stock starts right after the 54 dealt cards, keeps their order and lies face down.
        EXPECT_EQ(p.stock()[size_t(i)], deck[size_t(kDealtCards + i)].down());
    }
    EXPECT_EQ(p.completedRuns(), 0);
}

TEST(Opening, DealsFromTheStockInDeckOrder) {
    const DeckCards deck = *Deck::forDeal(9, 2);
    Position p = Position::opening(deck);
    for (int d = 0; d < kDeals; ++d) {
        Move m = Move::deal();
        ASSERT_TRUE(p.canDeal());
        p.apply(m, false);
        // apply() records in the move which columns completed a run. Such a deal is skipped for
        // all ten columns; later deals can still be checked, because the expectation looks at
        // nothing but the newest card of a column.
        if (m.completed) continue;  // a completed run took the dealt cards away
        for (int c = 0; c < kColumns; ++c)
            EXPECT_EQ(p.column(c).last(), deck[size_t(kDealtCards + d * kColumns + c)].up());
    }
    EXPECT_EQ(p.dealsLeft(), 0);
    EXPECT_FALSE(p.canDeal());
}

}  // namespace
}  // namespace tf::model
