/*
 * Checks the conversion between Position and PlainTable, its form made of plain lists. The first
 * test takes a position with a deal made and a mixed run through both directions. The refusal
 * suite then starts from a table that converts, changes one thing and expects toPosition() to give
 * nothing.
 */
#include "model/plain_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/deck.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

TEST(PlainTable, RoundTripsAPositionWithEverything) {
    Position p = Position::opening(*Deck::forDeal(8, 3));
    Move d = Move::deal();
    p.apply(d, false);
    CompletedRun mixed;
    for (int k = 0; k < kRunLength; ++k)
        mixed[size_t(k)] = Card(k % 2 ? Suit::Heart : Suit::Diamond, k + 1, true);
    p.addCompletedRun(mixed);

    const PlainTable t = PlainTable::from(p);
    ASSERT_EQ(t.columns.size(), 10u);
    // Six cards from the opening and one from the deal; the stock goes from 50 to 40.
    EXPECT_EQ(t.columns[0].size(), 7u);
    EXPECT_EQ(t.stock.size(), 40u);
    ASSERT_EQ(t.completed.size(), 1u);
    EXPECT_EQ(t.completed[0][0], (PlainCard{"Diamond", 1, true}));
    EXPECT_EQ(t.completed[0][1], (PlainCard{"Heart", 2, true}));
    EXPECT_FALSE(t.columns[0][0].faceUp);
    EXPECT_TRUE(t.columns[0].back().faceUp);

    const std::optional<Position> back = t.toPosition();
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == p);
    // Converted once more, so that both forms are compared.
    EXPECT_EQ(PlainTable::from(*back), t);
}

struct Refusal {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*apply)(PlainTable&);
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, ListsThatFitNoTable) {
    PlainTable t = PlainTable::from(Position::opening(*Deck::forDeal(4, 2)));
    // The cases about completed runs need one run to damage.
    t.completed.push_back(PlainTable::run(Suit::Heart));
    // Shows that the table converts before the change, so the refusal afterwards comes from that
    // change.
    ASSERT_TRUE(t.toPosition());
    GetParam().apply(t);
    EXPECT_FALSE(t.toPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Refused,
    ::testing::Values(
        Refusal{"NineColumns", [](PlainTable& t) { t.columns.pop_back(); }},
        Refusal{"ElevenColumns", [](PlainTable& t) { t.columns.emplace_back(); }},
        Refusal{"UnknownSuit", [](PlainTable& t) { t.columns[2][0].suit = "Spades"; }},
        Refusal{"RankZero", [](PlainTable& t) { t.columns[2][0].rank = 0; }},
        Refusal{"RankFourteen", [](PlainTable& t) { t.stock[3].rank = 14; }},
        Refusal{"StockNotWholeDeals", [](PlainTable& t) { t.stock.pop_back(); }},
        Refusal{"StockOfSixDeals",
                [](PlainTable& t) {
                    t.stock.insert(t.stock.end(), t.stock.begin(), t.stock.begin() + 10);
                }},
        Refusal{"NineRuns",
                [](PlainTable& t) { t.completed.resize(9, PlainTable::run(Suit::Spade)); }},
        Refusal{"ShortRun", [](PlainTable& t) { t.completed[0].pop_back(); }},
        Refusal{"RunKingFirst",
                [](PlainTable& t) { std::swap(t.completed[0][0], t.completed[0][12]); }},
        Refusal{"ColumnLongerThanAnyGame",
                [](PlainTable& t) {
                    // The cards added are valid ones, which leaves the length, one above the
                    // capacity, as the reason for refusal.
                    t.columns[5].resize(kColumnCapacity + 1, {"Heart", 3});
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf::model
