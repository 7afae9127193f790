#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// Tops of the ten columns after the opening deal (two suits); the tap goes to column 0's.
struct TapCase {
    const char* name;
    std::vector<std::pair<std::string, int>> tops;
    int want;  // the column the card goes to; -1: it shakes and stays
};

class TapToMove : public ::testing::TestWithParam<TapCase> {};

int shuffles(GameHarness& h) {
    return static_cast<int>(oneShots(h, sounds(h).sfxGame, "shuffle").size());
}

TEST_P(TapToMove, SendsTheCardWhereItFitsBestOrShakesIt) {
    const TapCase& c = GetParam();
    DeckBuilder d(2);
    for (int col = 0; col < 10; ++col)
        d.top(col, c.tops[size_t(col)].first, c.tops[size_t(col)].second);
    GameHarness h;
    h.dealDeck(d.build(), 2);
    Poker* card = h.column(0)->getLastPoker();
    const pf::Vec3 rest = h.cardWorld(card);
    const int sounded = shuffles(h);
    // Where it lands: the face-up step below the target's last card.
    const Poker* under = c.want >= 0 ? h.column(c.want)->getLastPoker() : nullptr;
    const pf::Vec3 landing =
        under ? h.cardWorld(under) +
                    pf::Vec3{0.f, -GameController::back_next_dis_normal * cardScale(h), -0.1f}
              : pf::Vec3{};
    h.tap(grip(h, card));
    if (c.want < 0) {
        // A small shake about where it lies, then it lies there again; nothing else happens.
        float furthest = 0.f;
        for (int f = 0; f < 30; ++f) {
            furthest = std::max(furthest, (h.cardWorld(card) - rest).length());
            h.step();
        }
        EXPECT_GT(furthest, 0.005f);
        EXPECT_LT(furthest, 0.1f * cardScale(h));
        ASSERT_TRUE(settle(h));
        EXPECT_TRUE(near(h.cardWorld(card), rest));
        EXPECT_EQ(h.column(0)->getLastPoker(), card);
        EXPECT_TRUE(undos(h).undoArr.empty());
        EXPECT_EQ(state(h).currentMoves, 0);
        EXPECT_EQ(shuffles(h), sounded);
        return;
    }
    // As a drop: the card joins its column at once and flies there from where it lay.
    ASSERT_EQ(h.column(c.want)->getLastPoker(), card);
    const pf::Vec3 onItsWay = h.cardWorld(card);
    EXPECT_FALSE(near(onItsWay, landing)) << "no flight";
    EXPECT_LT((onItsWay - rest).length(), (landing - rest).length());
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(near(h.cardWorld(card), landing));
    EXPECT_EQ(shuffles(h), sounded + 1);
    EXPECT_EQ(state(h).currentMoves, 1);
    EXPECT_EQ(state(h).currentScore, 499);
    ASSERT_EQ(undos(h).undoArr.size(), 1u);
    EXPECT_EQ(undos(h).undoArr[0].memoryGroup, 0);
    EXPECT_EQ(undos(h).undoArr[0].closedIndex, c.want);
    EXPECT_TRUE(undos(h).undoArr[0].hasOpen) << "the card below turned up";
    EXPECT_FLOAT_EQ(card->node().localScale().x, cardScale(h)) << "still lifted";
}

using Tops = std::vector<std::pair<std::string, int>>;
const Tops kNoFit = {{kHeart, 7},  {kSpade, 13}, {kHeart, 13}, {kSpade, 12}, {kHeart, 12},
                     {kSpade, 13}, {kHeart, 13}, {kSpade, 12}, {kHeart, 12}, {kSpade, 1}};

Tops with(std::initializer_list<std::pair<int, std::pair<std::string, int>>> changes) {
    Tops t = kNoFit;
    for (const auto& [col, top] : changes) t[size_t(col)] = top;
    return t;
}

INSTANTIATE_TEST_SUITE_P(Columns, TapToMove,
                         ::testing::Values(TapCase{"ItsSuitBeforeANearerRank",
                                                   with({{1, {kSpade, 8}}, {6, {kHeart, 8}}}), 6},
                                           TapCase{"TheNearestRankHigher",
                                                   with({{8, {kSpade, 8}}, {3, {kSpade, 8}}}), 3},
                                           TapCase{"NoColumnTakesIt", kNoFit, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapToMoveEmpty, AKingGoesToAnEmptyColumn) {
    GameHarness h;
    DeckBuilder d = emptyColumnDeck();
    d.top(0, kSpade, 13);
    h.dealDeck(d.build());
    emptyColumnFour(h);
    ASSERT_TRUE(h.column(4)->pokerArr.empty());
    Poker* king = h.column(0)->getLastPoker();
    h.tap(grip(h, king));
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(h.column(4)->pokerArr, std::vector<Poker*>{king});
}

TEST(TapToMoveDrag, ADragThatComesBackAndASwitchedOffTapSpringBack) {
    for (bool dragBack : {true, false}) {
        SCOPED_TRACE(dragBack ? "a drag that comes back" : "tap-to-move off");
        GameHarness h;
        if (!dragBack) h.prefs().setInt("TapToMove", 0);
        h.dealDeck(DeckBuilder(1).top(0, kSpade, 7).top(5, kSpade, 8).build());
        Poker* card = h.column(0)->getLastPoker();
        const pf::Vec3 at = grip(h, card);
        const pf::Vec3 rest = h.cardWorld(card);
        h.pointerDown(at);
        if (dragBack) {
            h.pointerMove(at + pf::Vec3{0.6f, 0.f, 0.f});
            h.pointerMove(at);
        }
        h.pointerUp(at);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(h.column(0)->getLastPoker(), card);
        EXPECT_TRUE(near(h.cardWorld(card), rest));
        EXPECT_TRUE(undos(h).undoArr.empty());
    }
}

// A double-click on a card moves its run once: the second click finds the card uncovered
// under the pointer and leaves it. A quick click at another card is a tap of its own.
TEST(TapToMoveDoubleClick, MovesOneRun) {
    // The second click 0.13, 0.25 and 0.43 s after the first: the nine has turned up by the later
    // two.
    for (int gap : {8, 15, 26}) {
        SCOPED_TRACE(std::to_string(gap) + " frames apart");
        GameHarness h;
        h.dealDeck(DeckBuilder(1)
                       .top(0, kSpade, 7)
                       .put(DeckBuilder::positionInColumn(0, 1), kSpade, 9)
                       .top(1, kSpade, 8)
                       .top(2, kSpade, 10)
                       .top(3, kSpade, 4)
                       .top(4, kSpade, 5)
                       .build());
        const pf::Vec3 at = grip(h, h.column(0)->getLastPoker());
        h.tap(at);
        h.steps(gap);
        ASSERT_EQ(h.column(1)->pokerArr.size(), 7u) << "the first click moves the seven";
        ASSERT_EQ(h.column(0)->getLastPoker()->num, 9);
        h.tap(at);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(h.column(0)->getLastPoker()->num, 9);
        EXPECT_EQ(undos(h).undoArr.size(), 1u);

        // Quick taps on two different cards are two moves.
        h.tap(grip(h, h.column(3)->getLastPoker()));
        h.steps(8);
        h.tap(grip(h, h.column(0)->getLastPoker()));
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(h.column(4)->getLastPoker()->num, 4);
        EXPECT_EQ(h.column(2)->getLastPoker()->num, 9);
        EXPECT_EQ(undos(h).undoArr.size(), 3u);
    }
}

// A held card reads as lifted: it rises a little off its place, over a shadow that follows it.
TEST(HandLook, AHeldCardRisesOverAShadowThatFollowsIt) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 7).build());
    GameController& gc = table(h);
    Poker* card = h.column(0)->getLastPoker();
    const pf::Vec3 rest = h.cardWorld(card);
    const pf::Vec3 at = grip(h, card);
    h.pointerDown(at);
    ASSERT_TRUE(state(h).isDrag);
    EXPECT_NEAR(h.cardWorld(card).y, rest.y + HandLook::kRise * cardScale(h), 1e-4f);
    EXPECT_NEAR(h.cardWorld(card).x, rest.x, 1e-4f);
    h.pointerMove(at + pf::Vec3{0.8f, -1.f, 0.f});
    EXPECT_NEAR(h.cardWorld(card).y, rest.y - 1.f + HandLook::kRise * cardScale(h), 1e-4f)
        << "it keeps its rise in the hand";
    EXPECT_FLOAT_EQ(card->node().localScale().x, cardScale(h)) << "drawn at its own size";
    ASSERT_TRUE(gc.handShadow->node().activeInHierarchy());
    EXPECT_EQ(gc.handShadow->sprite(), gc.runShadows[0]);
    const pf::Rect shadow = gc.handShadow->bounds();
    const pf::Vec3 c = h.cardWorld(card);
    EXPECT_GT(shadow.x + shadow.w, c.x + 0.5f * cardScale(h)) << "falls to the right";
    EXPECT_LT(shadow.y, c.y - 0.75f * cardScale(h)) << "and down";
    EXPECT_LT(gc.handShadow->sortingOrder(), card->cardTexture->sortingOrder());
    h.pointerUp(at + pf::Vec3{0.8f, -1.f, 0.f});
    EXPECT_FALSE(gc.handShadow->node().activeInHierarchy());
    EXPECT_TRUE(near(h.cardWorld(card), rest)) << "back where it lay";
}

}  // namespace
}  // namespace tf
