/*
 * Table-driven checks of three questions asked of Rules: which cards of a column lift, where a run
 * may drop and when a King-to-Ace run is complete. Each group pairs a struct of inputs and
 * expected answers with a parameterized suite, whose single test body runs once per row. The
 * fixture's cards() and card() turn the short text of a row into cards. The row's name becomes
 * part of the test name, so it has to be unique within its suite and free of spaces and
 * punctuation.
 */
#include "model/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::card;
using test::cards;

// ---------------------------------------------------------------------------------------------
// What may be lifted.

struct LiftCase {
    const char* name;
    const char* column;         // deepest first; '-' marks face down
    std::vector<bool> canLift;  // for every index
    // Index of the deepest card that still lifts, or -1 when none does, as in an empty column or
    // one that ends face down.
    int movableStart;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the row as raw bytes.
void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.name;
}

class Lifting : public ::testing::TestWithParam<LiftCase> {};

TEST_P(Lifting, OnlyAFaceUpCardHeadingARunLifts) {
    const LiftCase& c = GetParam();
    const std::vector<Card> col = cards(c.column);
    // Fatal, because the loop below indexes canLift with the column's positions and a shorter list
    // would be read past its end.
    ASSERT_EQ(col.size(), c.canLift.size());
    for (size_t i = 0; i < col.size(); ++i)
        EXPECT_EQ(Rules::canLift(col, int(i)), c.canLift[i]) << "index " << i;
    // The index just past the last card must be refused too. For the empty column this is index 0
    // and the only lift question asked.
    EXPECT_FALSE(Rules::canLift(col, int(col.size())));
    EXPECT_EQ(Rules::movableStart(col), c.movableStart);
}

// In "9s 8s 7h 6h" the step from 8s to 7h is one rank down but changes suit, so indices 0 and 1
// refuse and the run starts at 2. In "9h 7h 6h" the suit holds but the 8 is absent, so only 7h and
// 6h lift.
INSTANTIATE_TEST_SUITE_P(
    Columns, Lifting,
    ::testing::Values(
        LiftCase{"SuitChangeBreaksTheRun", "9s 8s 7h 6h", {false, false, true, true}, 2},
        LiftCase{"LowerPairOfAnotherSuit", "6s 5s 4h", {false, false, true}, 2},
        LiftCase{"FaceDownCardsNeverLift", "-6s -5s 4s 3s", {false, false, true, true}, 2},
        LiftCase{"LastCardFaceDown", "-6s -5s", {false, false}, -1},
        LiftCase{"EmptyColumn", "", {}, -1},
        LiftCase{"EqualRanksBreak", "Ts 9s 9s", {false, false, true}, 2},
        LiftCase{"RisingRanksBreak", "3d 4d", {false, true}, 1},
        LiftCase{"GapBreaks", "9h 7h 6h", {false, true, true}, 1},
        LiftCase{"WholeKingToAce", "Kc Qc Jc Tc 9c 8c 7c 6c 5c 4c 3c 2c Ac",
                 std::vector<bool>(13, true), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Where a run may drop.

struct DropCase {
    const char* name;
    const char* target;
    const char* first;
    bool legal;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class Dropping : public ::testing::TestWithParam<DropCase> {};

TEST_P(Dropping, OntoOneRankHigherOfAnySuitOrAnEmptyColumn) {
    const DropCase& c = GetParam();
    EXPECT_EQ(Rules::canDrop(cards(c.target), card(c.first)), c.legal);
}

// Only the last card of the target counts: "9d 8s" takes 7h because of the 8s. The King on an Ace
// is refused, so ranks do not wrap round.
INSTANTIATE_TEST_SUITE_P(Targets, Dropping,
                         ::testing::Values(DropCase{"OtherSuit", "9d 8s", "7h", true},
                                           DropCase{"SameSuit", "8h", "7h", true},
                                           DropCase{"EmptyColumn", "", "Ks", true},
                                           DropCase{"TwoRanksHigher", "9s", "7h", false},
                                           DropCase{"SameRank", "7s", "7h", false},
                                           DropCase{"Lower", "6h", "7h", false},
                                           DropCase{"NothingGoesOnAnAce", "As", "Ks", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// When a run completes.

struct CompleteCase {
    const char* name;
    const char* column;
    bool oneSuit;  // the answer with mixed suits off
    bool mixed;    // and on
};

void PrintTo(const CompleteCase& c, std::ostream* os) {
    *os << c.name;
}

class Completing : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(Completing, KingToAceAtTheEndOfTheColumn) {
    const CompleteCase& c = GetParam();
    EXPECT_EQ(Rules::completes(cards(c.column), false), c.oneSuit);
    EXPECT_EQ(Rules::completes(cards(c.column), true), c.mixed);
}

// With mixed suits off, the last thirteen cards must share a suit and lie face up; with them on,
// only the ranks count, so a King lying face down gives false, then true. Cards deeper than those
// thirteen are ignored, as -4d and 9h are in the fifteen-card column, but one card after the Ace
// spoils both answers.
INSTANTIATE_TEST_SUITE_P(
    Columns, Completing,
    ::testing::Values(
        CompleteCase{"OneSuit", "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s As", true, true},
        CompleteCase{"BelowOtherCards", "-4d 9h Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h Ah", true,
                     true},
        CompleteCase{"AceOfAnotherSuit", "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s Ah", false, true},
        CompleteCase{"AlternatingSuits", "Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h Ah", false, true},
        CompleteCase{"KingFaceDown", "-Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s As", false, true},
        CompleteCase{"MixedWithFaceDownCards", "-Ks -Qh Jh Ts 9s 8c 7s 6d 5s 4s 3h 2s As", false,
                     true},
        CompleteCase{"QueenToAceOnly", "Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s As", false, false},
        CompleteCase{"NotEndingInAnAce", "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s", false, false},
        CompleteCase{"RanksOutOfOrder", "Ks Qs Js Ts 9s 8s 7s 5s 6s 4s 3s 2s As", false, false},
        CompleteCase{"KingToAceThenAnotherCard", "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s As 9d", false,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf::model
