/*
 * Checks which column a run goes to when no target is named. A column ending in the same suit one
 * rank higher comes first, then one of another suit, then an empty column, and distance decides
 * among equals.
 */
#include "model/move_choice.h"

#include <gtest/gtest.h>

#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::table;

struct ChoiceCase {
    const char* name;
    std::vector<std::string> columns;
    int from;
    int count;
    int want;
};

class Choosing : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choosing, TheSuitThenTheRankThenAnEmptyColumnNearestFirst) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(MoveChoice::bestTarget(table(c.columns), c.from, c.count), c.want);
}

// Kings everywhere leave no column empty and take none of the cards moved below.
const std::vector<std::string> kFull = {"Ks", "Ks", "Ks", "Ks", "Ks", "Ks", "Ks", "Ks", "Ks", "Ks"};

std::vector<std::string> full(std::initializer_list<std::pair<int, const char*>> changes) {
    std::vector<std::string> cols = kFull;
    for (auto [i, text] : changes) cols[size_t(i)] = text;
    return cols;
}

// Distance is counted in columns from the source: from column 5, column 7 is nearer than column 0,
// while 3 and 7 are equally near and the left one wins. The expected value -1 means no target.
INSTANTIATE_TEST_SUITE_P(
    Runs, Choosing,
    ::testing::Values(
        ChoiceCase{"SuitBeforeANearerRank", full({{0, "-5s 7h"}, {1, "8s"}, {6, "8h"}}), 0, 1, 6},
        ChoiceCase{"RankBeforeAnEmptyColumn", full({{0, "-5s 7h"}, {1, ""}, {8, "8c"}}), 0, 1, 8},
        ChoiceCase{"TheNearerOfTwoRanks", full({{5, "7h"}, {0, "8s"}, {7, "8c"}}), 5, 1, 7},
        ChoiceCase{"TheLeftOfTwoAsNear", full({{5, "7h"}, {3, "8s"}, {7, "8c"}}), 5, 1, 3},
        ChoiceCase{"AnEmptyColumnWhenNothingFits", full({{4, "-2s 7h"}, {0, ""}, {9, ""}}), 4, 1,
                   0},
        ChoiceCase{"AWholeColumnNotIntoAnEmptyOne", full({{4, "7h"}, {2, ""}}), 4, 1, -1},
        ChoiceCase{"ARunByItsFirstCard", full({{0, "-9s 6h 5h"}, {9, "7h"}, {2, "7d"}}), 0, 2, 9},
        ChoiceCase{"NotAPairThatIsNoRun", full({{0, "-9s 6h 5s"}, {9, "7h"}}), 0, 2, -1},
        ChoiceCase{"NothingTakesIt", full({{3, "-4s 9d"}}), 3, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf::model
