/*
 * Checks a column of cards: which of them lift together, how they are spaced and drawn, how an
 * overlong column is squeezed, and what drops, the undo and the highlight switch do to them. The
 * tests lay chosen cards with fillColumn or deal a built deck, then compare the Group's answers or
 * the cards' positions with values worked out by hand. LongColumn uses a wide screen so that its
 * numbers need no scaling. Its face-up step has to be set before the cards are laid, because
 * laying them uses it, and resizePokers then works on the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"
#include "tests/support/deck_builder.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using tabletest::fillColumn;
using tabletest::LaidCard;
using tabletest::localYs;

constexpr float kEps = 1e-4f;

// ---------------------------------------------------------------------------------------------
// Which cards can be lifted.

struct RunCase {
    const char* name;
    std::vector<LaidCard> cards;  // deepest first
    // Suit and rank alone decide: an index is true when the cards from it to the end go down one
    // rank at a time in one suit. Facing is not looked at.
    std::vector<bool> dragAble;   // isDragAbleAtIndex for every index
    // First index of the face-up run that ends the column, or -1 when the last card is face down
    // or there is none.
    int lastMoveAble;             // getLastMoveAbleIndex
};

class MovableRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(MovableRun, AnswersWhichCardsMoveTogether) {
    const RunCase& c = GetParam();
    GameHarness h;
    Group* g = h.column(0);
    const std::vector<Poker*> cards = fillColumn(h, g, c.cards);
    const int n = static_cast<int>(cards.size());
    ASSERT_EQ(c.dragAble.size(), cards.size());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(g->isDragAbleAtIndex(i), c.dragAble[size_t(i)]) << "index " << i;
    // Past the end there is nothing to refuse.
    EXPECT_TRUE(g->isDragAbleAtIndex(n));

    EXPECT_EQ(g->getLastMoveAbleIndex(), c.lastMoveAble);
    const std::vector<Poker*> run = g->getLastMoveAbleArray();
    // The expected run is the tail of the column from lastMoveAble on; -1 has to be caught first,
    // as it is no valid offset from begin().
    const std::vector<Poker*> expected =
        c.lastMoveAble < 0 ? std::vector<Poker*>{}
                           : std::vector<Poker*>(cards.begin() + c.lastMoveAble, cards.end());
    EXPECT_EQ(run, expected);
    // The lists are copies: the column keeps its cards.
    EXPECT_EQ(g->pokerArr, cards);
    EXPECT_EQ(g->getLastPoker(), n ? cards.back() : nullptr);
}

// In the first row the Heart 7 on the Spade 8 breaks the suit, so indices 0 and 1 are false and
// the run starts at 2. In the second, Spade 6 to 3 is unbroken, so each index is true, yet the
// start is 2 because the 6 and 5 are face down. Equal, rising and skipped ranks break a run in the
// same way: with 9, 7, 6 the gap leaves index 0 false and the start at 1.
INSTANTIATE_TEST_SUITE_P(
    Columns, MovableRun,
    ::testing::Values(
        RunCase{"SuitChangeBreaksTheRun",
                {{kSpade, 9, true}, {kSpade, 8, true}, {kHeart, 7, true}, {kHeart, 6, true}},
                {false, false, true, true},
                2},
        RunCase{"FaceDownCardsStartNoRun",
                {{kSpade, 6, false}, {kSpade, 5, false}, {kSpade, 4, true}, {kSpade, 3, true}},
                {true, true, true, true},
                2},
        RunCase{"LastCardFaceDown", {{kSpade, 6, false}, {kSpade, 5, false}}, {true, true}, -1},
        RunCase{"EmptyColumn", {}, {}, -1},
        RunCase{"SingleFaceUpCard", {{kClub, 1, true}}, {true}, 0},
        RunCase{"EqualRanksBreakTheRun",
                {{kSpade, 10, true}, {kSpade, 9, true}, {kSpade, 9, true}},
                {false, false, true},
                2},
        RunCase{
            "RisingRanksBreakTheRun", {{kDiamond, 3, true}, {kDiamond, 4, true}}, {false, true}, 1},
        RunCase{"GapInRanksBreaksTheRun",
                {{kHeart, 9, true}, {kHeart, 7, true}, {kHeart, 6, true}},
                {false, true, true},
                1},
        RunCase{"WholeKingToAce",
                {{kSpade, 13, true},
                 {kSpade, 12, true},
                 {kSpade, 11, true},
                 {kSpade, 10, true},
                 {kSpade, 9, true},
                 {kSpade, 8, true},
                 {kSpade, 7, true},
                 {kSpade, 6, true},
                 {kSpade, 5, true},
                 {kSpade, 4, true},
                 {kSpade, 3, true},
                 {kSpade, 2, true},
                 {kSpade, 1, true}},
                std::vector<bool>(13, true),
                0}),
    [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

TEST(Column, PressOnACardThatStartsNoRunLiftsNothing) {
    // Level 2: the Spade 8 may go onto the Heart 9, after which the Heart 9 heads no run.
    GameHarness h;
    h.dealDeck(DeckBuilder(2).top(0, kSpade, 8).top(1, kHeart, 9).top(2, kSpade, 10).build(), 2);
    Poker* eight = h.column(0)->getLastPoker();
    Poker* nine = h.column(1)->getLastPoker();
    h.drag(h.cardWorld(eight), h.cardWorld(nine));
    ASSERT_EQ(h.column(1)->getLastPoker(), eight);
    const pf::Vec3 home = h.cardWorld(nine);

    // The Spade 10 is one rank above the nine, so the target gives no reason to refuse; the nine
    // stays because the Spade 8 lying on it is of another suit.
    h.drag(tabletest::gripOf(h, nine), h.cardWorld(h.column(2)->getLastPoker()));
    EXPECT_EQ(h.column(1)->pokerArr.size(), 7u);
    EXPECT_EQ(h.column(1)->getLastPoker(), eight);
    EXPECT_EQ(h.cardWorld(nine), home);
    // Only the first drop counts; the press that lifts nothing adds no move.
    EXPECT_EQ(h.game().gameManager->currentMoves, 1);
}

// ---------------------------------------------------------------------------------------------
// Layout and draw order.

TEST(Column, CardsStepShortBelowFaceDownAndLongBelowFaceUp) {
    GameHarness h;
    Group* g = h.column(3);
    const float s = h.game().gameController->card_scale;
    fillColumn(h, g,
               {{kSpade, 9, false},
                {kSpade, 2, false},
                {kSpade, 8, true},
                {kSpade, 7, true},
                {kHeart, 1, true}});
    // A card's step depends on the facing of the card it lies on. Two face-down cards give 0.14
    // each, so card 2 lies at 0.28; cards 2 and 3 are face up and add 0.48 each, for 0.76 and
    // 1.24, all times the scale. The change of suit at the Heart Ace makes no difference.
    const float ys[] = {0.f, -0.14f * s, -0.28f * s, -0.28f * s - 0.48f * s,
                        -0.28f * s - 0.96f * s};
    for (size_t i = 0; i < g->pokerArr.size(); ++i) {
        const Poker* p = g->pokerArr[i];
        const pf::Vec3 lp = p->node().localPosition();
        EXPECT_EQ(p->node().parent(), &g->node());
        EXPECT_NEAR(lp.x, 0.f, kEps);
        EXPECT_NEAR(lp.y, ys[i], kEps) << "card " << i;
        EXPECT_NEAR(lp.z, -0.1f * static_cast<float>(i), kEps) << "card " << i;
        // Here row is the index of the column on the table, and column is the card's depth within
        // it.
        EXPECT_EQ(p->row, 3);
        EXPECT_EQ(p->column, static_cast<int>(i));
        EXPECT_EQ(p->cardTexture->sortingOrder(), 100 + static_cast<int>(i));
    }
}

TEST(Column, DraggedColumnDrawsAboveTheOthersUntilTheDrop) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(4, kSpade, 8).top(5, kSpade, 9).build());
    Group* src = h.column(4);
    Group* dst = h.column(5);
    const pf::Vec3 from = h.cardWorld(src->getLastPoker());
    const pf::Vec3 to = h.cardWorld(dst->getLastPoker());
    h.pointerDown(from);
    h.pointerMove(from + (to - from) * 0.5f);
    // The whole source column is raised, not only the lifted card: orders start at 1000 where a
    // resting column starts at 100, and the group moves 0.5 toward the camera.
    for (size_t i = 0; i < src->pokerArr.size(); ++i)
        EXPECT_EQ(src->pokerArr[i]->cardTexture->sortingOrder(), 1000 + static_cast<int>(i));
    EXPECT_NEAR(src->node().localPosition().z, -0.5f, kEps);
    h.pointerMove(to);
    h.pointerUp(to);
    for (Group* g : {src, dst}) {
        for (size_t i = 0; i < g->pokerArr.size(); ++i)
            EXPECT_EQ(g->pokerArr[i]->cardTexture->sortingOrder(), 100 + static_cast<int>(i))
                << g->row;
        EXPECT_EQ(g->node().localPosition(), g->stayPos);
    }
}

// Columns longer than the screen squeeze their face-up run. With a card scale of 1 (a wide
// screen) the numbers are the plain table units. The column under test uses a long face-up
// step so that eleven cards already overrun the screen.
class LongColumn : public ::testing::Test {
  protected:
    LongColumn() : h(tabletest::screenOf(1920, 1080)) {}

    void SetUp() override {
        // The literal heights used below hold only for these two values, so another scale or card
        // height stops the test here and not in the arithmetic.
        ASSERT_NEAR(h.game().gameController->card_scale, 1.f, kEps);
        ASSERT_NEAR(GameController::card_hei, 1.5f, kEps);
        g = h.column(0);
        g->backNextDisNormal = kLongStep;
    }

    std::vector<LaidCard> cards(int count, int faceDown) const {
        std::vector<LaidCard> v;
        // Ranks run from 13 down to 1 and start over: i = 12 gives the Ace, i = 13 a King again.
        // The first faceDown cards lie face down.
        for (int i = 0; i < count; ++i) v.push_back({kSpade, 13 - (i % 13), i >= faceDown});
        return v;
    }

    // The lowest the last card's lower edge may lie: just above the dock.
    float floor() { return dockTop() + 0.02f; }
    float dockTop() {
        const GameController& gc = *h.game().gameController;
        return gc.dock_hei + gc.dock_shadow_height;
    }

    // Lower edge of the column's last card above the bottom of the screen.
    float lastCardClearance() const {
        // The card's position is its centre, so half the height comes off to reach the lower edge;
        // baseY is the bottom of the screen.
        return h.cardWorld(g->getLastPoker()).y - GameController::card_hei * 0.5f -
               GameController::baseY;
    }

    static constexpr float kLongStep = 0.9f;
    GameHarness h;
    Group* g = nullptr;
};

TEST_F(LongColumn, ElevenCardsSqueezeTheFaceUpRunToEndJustAboveTheDock) {
    std::vector<Poker*> laid = fillColumn(h, g, cards(11, 2));
    const std::vector<float> before = localYs(g);
    // With full steps the last card lies 2 * 0.14 + 8 * 0.9 = 7.48 below the first.
    g->resizePokers();
    const std::vector<float> after = localYs(g);
    // Face-down cards and the first face-up card stay.
    for (int i = 0; i <= 2; ++i) EXPECT_NEAR(after[size_t(i)], before[size_t(i)], kEps) << i;
    // The rest are spaced evenly, down to just above the dock.
    const float step = (7.5f - 1.5f - 0.62f - floor() - 0.28f) / 8.f;
    // The last card has to end 5.38 - floor() below the first. The two face-down steps take 0.28
    // of that, and the remaining 5.10 - floor() is shared by the eight gaps under cards 2 to 9.
    for (int i = 3; i < 11; ++i)
        EXPECT_NEAR(after[size_t(i - 1)] - after[size_t(i)], step, kEps) << i;
    EXPECT_NEAR(after.back(), -(7.5f - 1.5f - 0.62f - floor()), kEps);
    EXPECT_NEAR(lastCardClearance(), floor(), kEps);
    EXPECT_GT(lastCardClearance(), dockTop());
    // Later cards still lie nearer the camera, so touches find the card on top.
    for (int i = 1; i < 11; ++i)
        EXPECT_LT(laid[size_t(i)]->node().localPosition().z,
                  laid[size_t(i - 1)]->node().localPosition().z);
    // Once squeezed, a second pass changes no heights.
    g->resizePokers();
    const std::vector<float> again = localYs(g);
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(again[size_t(i)], after[size_t(i)], kEps) << i;
}

struct SqueezeCase {
    const char* name;
    int count;
    int faceDown;
    float faceUpStep;
};

class ColumnThatStays : public LongColumn, public ::testing::WithParamInterface<SqueezeCase> {};

// The first row fits anyway: 0.14 + 8 * 0.48 = 3.98. The other two reach 40 * 0.14 = 5.6, which is
// too long, but they have no gap under a face-up card, and only such gaps are squeezed.
TEST_P(ColumnThatStays, KeepsItsSteps) {
    const SqueezeCase c = GetParam();
    // Replaces the step from SetUp, and must do so before fillColumn lays the cards with it.
    g->backNextDisNormal = c.faceUpStep;
    fillColumn(h, g, cards(c.count, c.faceDown));
    const std::vector<float> before = localYs(g);
    g->resizePokers();
    const std::vector<float> after = localYs(g);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], kEps) << i;
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnThatStays,
                         ::testing::Values(SqueezeCase{"TenCardsThatFit", 10, 1, 0.48f},
                                           SqueezeCase{"OnlyTheLastCardFaceUp", 41, 40, 0.48f},
                                           SqueezeCase{"AllFaceDown", 41, 41, 0.48f}),
                         [](const ::testing::TestParamInfo<SqueezeCase>& i) {
                             return std::string(i.param.name);
                         });

// A drop out of a squeezed column lays the rest out with full steps before squeezing again.
struct DropCase {
    const char* name;
    int dragFrom;   // index in the source column
    int target;     // column whose last card takes the run
    bool squeezed;  // what is left is still too long
};

class DropFromLongColumn : public LongColumn, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropFromLongColumn, RestoresFullStepsFirst) {
    const DropCase c = GetParam();
    // Column 0: five face-down cards under the Spade King; Spade 12..6 added face-up on top.
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 13).top(1, kSpade, 10).top(2, kSpade, 7).build());
    // Dealt and added cards make thirteen: indices 0 to 4 are face down, the King is at 5, and
    // ranks 12 to 6 follow at 6 to 12.
    std::vector<Poker*> run;
    for (int r = 12; r >= 6; --r) run.push_back(tabletest::lendCard(h, {kSpade, r, true}));
    g->addPokers(run);
    ASSERT_EQ(g->pokerArr.size(), 13u);
    ASSERT_NEAR(lastCardClearance(), floor(), kEps) << "the column should start squeezed";
    tabletest::adoptTable(h);

    // Index 9 is the Spade 9, which goes with 8, 7 and 6 onto the Spade 10 in column 1; index 12
    // is the Spade 6, which goes onto the Spade 7 in column 2. Either way a 6 ends up last in the
    // target.
    Poker* lifted = g->pokerArr[size_t(c.dragFrom)];
    h.drag(tabletest::gripOf(h, lifted), h.cardWorld(h.column(c.target)->getLastPoker()));
    ASSERT_EQ(static_cast<int>(g->pokerArr.size()), c.dragFrom)
        << "the drop should have been taken";
    ASSERT_EQ(h.column(c.target)->getLastPoker()->num, 6);

    const std::vector<float> ys = localYs(g);
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(ys[size_t(i - 1)] - ys[size_t(i)], 0.14f, kEps) << i;
    // Twelve cards need 5 * 0.14 + 6 * 0.9 = 6.1, more than the 5.38 - floor() there is, so the
    // six face-up gaps share what the 0.70 of face-down steps leaves. Nine cards need 0.70 + 3 *
    // 0.9 = 3.4 and must be back at the full step; without the fresh layout they would keep the
    // narrower step from before.
    if (c.squeezed) {
        const float step =
            (7.5f - 1.5f - 0.62f - floor() - 0.70f) / static_cast<float>(c.dragFrom - 6);
        for (int i = 6; i < c.dragFrom; ++i)
            EXPECT_NEAR(ys[size_t(i - 1)] - ys[size_t(i)], step, kEps) << i;
        EXPECT_NEAR(lastCardClearance(), floor(), kEps);
    } else {
        for (int i = 6; i < c.dragFrom; ++i)
            EXPECT_NEAR(ys[size_t(i - 1)] - ys[size_t(i)], kLongStep, kEps) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, DropFromLongColumn,
                         ::testing::Values(DropCase{"FourCardsLeaveNine", 9, 1, false},
                                           DropCase{"OneCardLeavesTwelve", 12, 2, true}),
                         [](const ::testing::TestParamInfo<DropCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Moves and the undo.

TEST(Column, DropCountsOneMoveButTheUndoReLaysWithoutCounting) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(6, kSpade, 4).top(7, kSpade, 5).build());
    GameManager* gm = h.game().gameManager;
    Poker* four = h.column(6)->getLastPoker();
    h.drag(h.cardWorld(four), h.cardWorld(h.column(7)->getLastPoker()));
    ASSERT_EQ(h.column(7)->getLastPoker(), four);
    EXPECT_EQ(gm->currentMoves, 1);
    // The score starts at 500 and the drop costs one point; the undo has to give that point back.
    EXPECT_EQ(gm->currentScore, 499);
    // Both histories are held to the one size taken here: they must stay equally long, and the
    // undo takes one entry off each.
    const size_t histories = gm->Moveslist.size();
    h.advance(0.5f);

    ASSERT_TRUE(h.pressButton("UndoBtn"));
    h.advance(1.f);
    ASSERT_EQ(h.column(6)->getLastPoker(), four) << "the undo should have brought the card back";
    EXPECT_FALSE(UndoManager::instance->isUnDoing);
    // If laying the card back counted like a drop, this would not return to 0.
    EXPECT_EQ(gm->currentMoves, 0);
    EXPECT_EQ(gm->currentScore, 500);
    EXPECT_EQ(gm->Moveslist.size(), histories - 1);
    EXPECT_EQ(gm->Scorelist.size(), histories - 1);
}

// ---------------------------------------------------------------------------------------------
// Greying the cards that cannot move, when the highlight switch is on.

struct HighlightCase {
    const char* name;
    // Value stored under CardsHighlight; of the three tried only 1 turns the greying on, so 2 is
    // not read as "non-zero means on".
    int stored;
    bool greyed;
};

class CardsHighlight : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(CardsHighlight, GreysFaceUpCardsThatHeadNoRun) {
    const HighlightCase c = GetParam();
    tabletest::DataFolder dir;
    tabletest::storeReturningRun(dir.path(), {{"CardsHighlight", c.stored}});
    GameHarness h(tabletest::dataIn(dir.path()));
    h.dealDeck(DeckBuilder(2).top(0, kSpade, 8).top(1, kHeart, 9).build(), 2);
    // Once the Spade 8 covers it, the Heart 9 is face up but cannot be lifted, which makes it the
    // one card to grey.
    Poker* nine = h.column(1)->getLastPoker();
    h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(nine));
    h.advance(0.3f);
    const pf::Color grey = pf::Color::bytes(170, 170, 170, 255);
    EXPECT_EQ(nine->cardTexture->color(), c.greyed ? grey : pf::Color::white());
    for (int col = 0; col < 10; ++col) {
        for (const Poker* p : h.column(col)->pokerArr) {
            // The others stay white even with the switch on, including the face-down cards, which
            // cannot be lifted either.
            if (p == nine) continue;
            EXPECT_EQ(p->cardTexture->color(), pf::Color::white()) << "column " << col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, CardsHighlight,
                         ::testing::Values(HighlightCase{"On", 1, true},
                                           HighlightCase{"Off", 0, false},
                                           HighlightCase{"StoredTwoIsOff", 2, false}),
                         [](const ::testing::TestParamInfo<HighlightCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace tf
