/*
 * Checks the list of hinted moves and what is offered when that list is empty. Table texts become
 * positions through the fixture, and the results are compared in order. The fallback tests cover
 * the biggest movable run, the last empty column and whether the stock can deal.
 */
#include "model/hint_search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::table;

// Copies the list into a vector, so that it can be compared with the expected one as a whole,
// order included.
std::vector<Hint> hints(const Position& p) {
    HintList out;
    HintSearch::list(p, out);
    return {out.begin(), out.end()};
}

struct HintCase {
    const char* name;
    std::vector<std::string> columns;
    // Source column, target column, number of cards: {2, 0, 1} in the first case moves the 7h of
    // column 2 onto the 8c of column 0.
    std::vector<Hint> expected;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class Hinting : public ::testing::TestWithParam<HintCase> {};

// Suits of source and target need not match. In the third case 9s 8s 7s goes onto Td as three
// cards, while 8s 7s is not offered to the 9h.
TEST_P(Hinting, ListsWholeRunsOntoOneRankHigherBySourceThenTarget) {
    const HintCase& c = GetParam();
    EXPECT_EQ(hints(table(c.columns)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Hinting,
    ::testing::Values(
        HintCase{"TwoTargetsInColumnOrder",
                 {"8c", "2d", "-2s 7h", "4d", "Qs", "-Kd 8s"},
                 {{2, 0, 1}, {2, 5, 1}}},
        HintCase{
            "BySourceColumnFirst", {"9d", "Jh", "8h", "Td"}, {{0, 3, 1}, {2, 0, 1}, {3, 1, 1}}},
        HintCase{"WholeRunOnlyNeverPartOfIt", {"-4c 9s 8s 7s", "9h", "Td"}, {{0, 2, 3}, {1, 2, 1}}},
        HintCase{"KingRunHasNoTarget", {"Ks Qs", "", "-5d Kh", "3c"}, {}},
        HintCase{"NeverAnEmptyColumn", {"-4c 7s", "", "", "2d"}, {}},
        HintCase{"ListedEvenWhereItLiesAlready", {"9d 8s", "9c", "5h"}, {{0, 1, 1}}},
        HintCase{"FaceDownLastCardHasNoRun", {"-9s", "Td"}, {}},
        HintCase{"EveryFittingPair",
                 {"6s", "6h", "7c", "7d"},
                 {{0, 2, 1}, {0, 3, 1}, {1, 2, 1}, {1, 3, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the display falls back on when no move is listed.

TEST(HintFallbacks, BiggestRunNotAWholeColumnLaterColumnWinsTies) {
    using R = HintSearch::ColumnRun;
    // Columns 1 and 6 both end in a run of three above other cards, and the later one is taken.
    EXPECT_EQ(HintSearch::biggestMovableRun(
                  table({"", "-Kd 9s 8s 7s", "", "", "", "", "Jh 5c 4c 3c", "2d"})),
              (R{6, 3}));
    // Length goes before position: four cards in column 0 beat three in column 1.
    EXPECT_EQ(HintSearch::biggestMovableRun(table({"-Kd 9s 8s 7s 6s", "Jh 5c 4c 3c"})), (R{0, 4}));
    // Whole columns and face-down ends only: nothing.
    EXPECT_EQ(HintSearch::biggestMovableRun(table({"9s 8s", "", "7h", "-3d"})), (R{-1, 0}));
}

TEST(HintFallbacks, EmptyColumnsAndStock) {
    const Position two = table({"5s", "", "7h", "", "8d"});
    EXPECT_TRUE(HintSearch::hasEmptyColumn(two));
    EXPECT_EQ(HintSearch::lastEmptyColumn(two), 9);  // columns 5..9 are empty too

    // All ten columns are filled here, since table() leaves columns without a text empty.
    std::vector<std::string> full(kColumns, "4c");
    full[3] = "";
    full[6] = "";
    EXPECT_EQ(HintSearch::lastEmptyColumn(table(full)), 6);
    full[3] = full[6] = "4c";
    EXPECT_FALSE(HintSearch::hasEmptyColumn(table(full)));
    EXPECT_EQ(HintSearch::lastEmptyColumn(table(full)), -1);

    EXPECT_FALSE(HintSearch::stockHasDeal(table(full)));
    EXPECT_TRUE(HintSearch::stockHasDeal(table(full, "As 2s 3s 4s 5s 6s 7s 8s 9s Ts")));
}

}  // namespace
}  // namespace tf::model
