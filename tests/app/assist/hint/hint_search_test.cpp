#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/assist/hint/hint_fixture.h"

namespace tf {
namespace {

using namespace hinttest;

constexpr const char* kClub = "Club";
constexpr const char* kDiamond = "Diamond";

struct ListCase {
    const char* name;
    std::vector<std::pair<int, Column>> table;
    std::vector<std::pair<int, int>> expected;  // (source, target), in list order
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class HintList : public ::testing::TestWithParam<ListCase> {};

TEST_P(HintList, ListsWholeRunsOntoACardOneHigherInColumnOrder) {
    GameHarness h;
    layTable(h, GetParam().table);
    if (HasFatalFailure()) return;
    std::vector<std::pair<int, int>> seen;
    for (const hint& x : hints(h).getHintArray()) seen.emplace_back(x.i, x.K);
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HintList,
    ::testing::Values(
        // The 7-6 run of column 2 fits both eights; column 9's 5 fits column 2's 6. Sources in
        // index order first, targets second, whatever the suits.
        ListCase{"SourceThenTarget",
                 {{0, {{kSpade, 8, true}}},
                  {2, {{kClub, 3, false}, {kHeart, 7, true}, {kHeart, 6, true}}},
                  {5, {{kDiamond, 8, true}}},
                  {9, {{kSpade, 5, true}}}},
                 {{2, 0}, {2, 5}, {9, 2}}},
        // A run led by a King has nowhere to go; the Jack still goes onto its Queen.
        ListCase{"KingLedRunNever",
                 {{0, {{kSpade, 2, false}, {kHeart, 13, true}, {kHeart, 12, true}}},
                  {1, {{kClub, 11, true}}}},
                 {{1, 0}}},
        // An empty column is never a target, however movable the run.
        ListCase{"EmptyColumnNever",
                 {{4, {}}, {6, {{kSpade, 9, false}, {kSpade, 5, true}, {kSpade, 4, true}}}},
                 {}},
        // Column 1's 8 already lies on a 9 of another suit and is still sent to column 3's 9;
        // column 5's run is offered whole or not at all (its 4 fits column 8's 5, its 6 fits
        // nothing); a face-down last card offers nothing.
        ListCase{"OnlyWholeRuns",
                 {{1, {{kSpade, 9, true}, {kHeart, 8, true}}},
                  {3, {{kClub, 9, true}}},
                  {5, {{kSpade, 6, true}, {kSpade, 5, true}, {kSpade, 4, true}}},
                  {7, {{kHeart, 12, false}}},
                  {8, {{kHeart, 5, true}}}},
                 {{1, 3}}}));

TEST(HintList, CarriesTheRunAndWhereTheTargetCardLay) {
    GameHarness h;
    layTable(h, {{0, {{kSpade, 8, true}}},
                 {2, {{kClub, 3, false}, {kHeart, 7, true}, {kHeart, 6, true}}},
                 {5, {{kClub, 10, false}, {kClub, 9, false}, {kDiamond, 8, true}}}});
    const std::vector<hint> list = hints(h).getHintArray();
    ASSERT_EQ(list.size(), 2u);
    const std::vector<Poker*> run = {cardAt(h, 2, 1), cardAt(h, 2, 2)};
    for (const hint& x : list) EXPECT_EQ(x.moveList, run);
    EXPECT_TRUE(near(list[0].theLast, last(h, 0)->node().localPosition()));
    EXPECT_TRUE(near(list[1].theLast, last(h, 5)->node().localPosition()));
    // Below two face-down cards the target lies lower than a lone card does.
    EXPECT_LT(list[1].theLast.y, list[0].theLast.y);
}

// ---------------------------------------------------------------------------------------------
// Searches used when nothing can be hinted

struct BiggestCase {
    const char* name;
    std::vector<std::pair<int, Column>> table;
    int expectedColumn;  // -1: no run worth moving
    friend void PrintTo(const BiggestCase& c, std::ostream* os) { *os << c.name; }
};

class BiggestRun : public ::testing::TestWithParam<BiggestCase> {};

TEST_P(BiggestRun, PicksTheLargestRunThatLeavesCardsBehind) {
    GameHarness h;
    layTable(h, GetParam().table);
    if (HasFatalFailure()) return;
    const std::vector<Poker*> run = hints(h).biggestMoveAbleArray();
    const int c = GetParam().expectedColumn;
    if (c < 0) {
        EXPECT_TRUE(run.empty());
    } else {
        EXPECT_EQ(run, h.column(c)->getLastMoveAbleArray());
        EXPECT_FALSE(run.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BiggestRun,
    ::testing::Values(
        BiggestCase{
            "EqualSizesLaterWins",
            {{1, {{kClub, 2, false}, {kSpade, 5, true}, {kSpade, 4, true}, {kSpade, 3, true}}},
             {6, {{kClub, 2, false}, {kHeart, 9, true}, {kHeart, 8, true}, {kHeart, 7, true}}}},
            6},
        BiggestCase{
            "LargerEarlierStays",
            {{1,
              {{kClub, 2, false},
               {kSpade, 6, true},
               {kSpade, 5, true},
               {kSpade, 4, true},
               {kSpade, 3, true}}},
             {6, {{kClub, 2, false}, {kHeart, 9, true}, {kHeart, 8, true}, {kHeart, 7, true}}}},
            1},
        // A run of two below another card beats a whole column of three.
        BiggestCase{"WholeColumnSkipped",
                    {{2, {{kHeart, 9, true}, {kHeart, 8, true}, {kHeart, 7, true}}},
                     {7, {{kSpade, 13, true}, {kClub, 4, true}, {kClub, 3, true}}}},
                    7},
        BiggestCase{"OnlyWholeColumns",
                    {{2, {{kHeart, 9, true}, {kHeart, 8, true}, {kHeart, 7, true}}}, {4, {}}},
                    -1}));

TEST(EmptyColumnSearch, FindsTheHighestEmptyColumn) {
    GameHarness h;
    layTable(h, {{2, {}}, {7, {}}});
    EXPECT_TRUE(hints(h).checkForEmptyGroups());
    ASSERT_NE(hints(h).emptyGroup(), nullptr);
    EXPECT_EQ(&hints(h).emptyGroup()->node(), h.column(7)->empty_glow);

    layTable(h, {});
    EXPECT_FALSE(hints(h).checkForEmptyGroups());
    EXPECT_EQ(hints(h).emptyGroup(), nullptr);
}

TEST(StockSearch, TellsWhetherAPileIsLeftToDeal) {
    GameHarness h;
    layTable(h, {});
    EXPECT_TRUE(hints(h).pokerDeall());
    for (int d = 0; d < 4; ++d) {
        pressStock(h);
        ASSERT_TRUE(settle(h));
    }
    EXPECT_TRUE(hints(h).pokerDeall());
    pressStock(h);
    ASSERT_TRUE(settle(h));
    EXPECT_FALSE(hints(h).pokerDeall());
}

// ---------------------------------------------------------------------------------------------
// Flight time

TEST(FlightTime, FollowsTheDistanceBetweenItsBounds) {
    struct Case {
        float distance;
        float seconds;
    };
    const Case cases[] = {{0.f, 0.6f},  {1.5f, 0.6f}, {1.96f, 0.6f}, {2.f, 0.5f},
                          {3.f, 0.75f}, {4.f, 1.f},   {4.4f, 1.f},   {6.f, 1.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HintManager::flightTime(c.distance), c.seconds) << c.distance;
}

}  // namespace
}  // namespace tf
