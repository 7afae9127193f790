#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assist/hint_manager.h"
#include "platform/render/box_collider.h"
#include "shell/escape_window.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// ---------------------------------------------------------------------------------------------
// Lifting

// Column 0 ends Spade 9, Spade 8, Heart 7, Heart 6 (all face up) above five face-down cards.
class LiftFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.dealDeck(DeckBuilder(2)
                       .top(0, kSpade, 9)
                       .top(1, kSpade, 8)
                       .top(2, kHeart, 7)
                       .top(3, kHeart, 6)
                       .build(),
                   2);
        for (int c = 1; c <= 3; ++c) {
            ASSERT_NO_FATAL_FAILURE(playTop(h, c, 0));
        }
        ASSERT_EQ(columnSize(h, 0), 9);
    }
    GameHarness h;
};

struct LiftCase {
    int index;   // card pressed in column 0
    int lifted;  // cards that follow the pointer; 0 = refused
    friend void PrintTo(const LiftCase& c, std::ostream* os) { *os << "card " << c.index; }
};

class LiftRules : public LiftFixture, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftRules, OnlyARunOfOneSuitFallingByOneLifts) {
    const LiftCase lc = GetParam();
    Group* col = h.column(0);
    std::vector<pf::Vec3> home;
    for (const Poker* p : col->pokerArr) home.push_back(p->node().localPosition());
    const int clicks = static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size());

    const pf::Vec3 at = grip(h, cardAt(h, 0, lc.index));
    h.pointerDown(at);
    const bool lifted = lc.lifted > 0;
    EXPECT_EQ(state(h).isDrag, lifted);
    if (lifted) {
        EXPECT_EQ(table(h).dragList.size(), size_t(lc.lifted));
    }
    EXPECT_EQ(static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size()),
              clicks + (lifted ? 1 : 0));
    EXPECT_FLOAT_EQ(col->node().localPosition().z, lifted ? -0.5f : 0.f);
    for (int i = 0; i < columnSize(h, 0); ++i) {
        EXPECT_EQ(cardAt(h, 0, i)->cardTexture->sortingOrder(), (lifted ? 1000 : 100) + i)
            << "card " << i;
    }

    // The run hangs from the grip with the face-up spacing; the rest stays.
    const pf::Vec3 delta{0.1f, -0.8f, 0.f};
    const std::vector<pf::Vec3> before = [&] {
        std::vector<pf::Vec3> w;
        for (const Poker* p : col->pokerArr) w.push_back(h.cardWorld(p));
        return w;
    }();
    h.pointerMove(at + delta);
    const float cs = cardScale(h);
    for (int i = 0; i < columnSize(h, 0); ++i) {
        const pf::Vec3 w = h.cardWorld(cardAt(h, 0, i));
        const int k = i - lc.index;
        if (lifted && k >= 0) {
            const pf::Vec3 start = before[size_t(lc.index)];
            EXPECT_NEAR(w.x, start.x + delta.x, 1e-4f) << "card " << i;
            EXPECT_NEAR(w.y, start.y + delta.y - 0.48f * cs * static_cast<float>(k), 1e-4f)
                << "card " << i;
        } else {
            EXPECT_TRUE(near(w, before[size_t(i)])) << "card " << i << " moved";
        }
    }

    // Let go over its own column: everything falls back.
    h.pointerUp(at + delta);
    EXPECT_FALSE(state(h).isDrag);
    EXPECT_TRUE(table(h).dragList.empty());
    EXPECT_TRUE(near(col->node().localPosition(), col->stayPos));
    for (int i = 0; i < columnSize(h, 0); ++i) {
        EXPECT_TRUE(near(cardAt(h, 0, i)->node().localPosition(), home[size_t(i)])) << "card " << i;
        EXPECT_EQ(cardAt(h, 0, i)->cardTexture->sortingOrder(), 100 + i);
    }
    EXPECT_EQ(state(h).currentMoves, 3);
    EXPECT_EQ(undos(h).undoArr.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Column, LiftRules,
                         ::testing::Values(LiftCase{4, 0},   // face down
                                           LiftCase{5, 0},   // Spade 9: the 8-7 pair changes suit
                                           LiftCase{6, 0},   // Spade 8
                                           LiftCase{7, 2},   // Heart 7 with the Heart 6
                                           LiftCase{8, 1}),  // the exposed Heart 6
                         [](const auto& info) {
                             return "Card" + std::to_string(info.param.index);
                         });

// ---------------------------------------------------------------------------------------------
// Dropping

// Column 0 shows a Heart 7, column 1 a Spade 8, column 2 a Spade 9, and column 4 is emptied.
class DropFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.dealDeck(emptyColumnDeck(2).top(0, kHeart, 7).top(1, kSpade, 8).top(2, kSpade, 9).build(),
                   2);
        ASSERT_NO_FATAL_FAILURE(emptyColumnFour(h));
        ASSERT_EQ(columnSize(h, 4), 0);
    }
    GameHarness h;
};

struct DropCase {
    const char* name;
    int target;
    bool legal;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class DropRules : public DropFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRules, LandsOnOneRankHigherOrAnEmptyColumnElseSpringsBack) {
    const DropCase dc = GetParam();
    const TableSnapshot before = snapshot(h);
    const size_t records = undos(h).undoArr.size();
    const int shuffles = static_cast<int>(oneShots(h, sounds(h).sfxGame, "shuffle").size());
    Poker* seven = h.column(0)->getLastPoker();
    Poker* uncovered = cardAt(h, 0, columnSize(h, 0) - 2);
    const Poker* targetLast = h.column(dc.target)->getLastPoker();
    const pf::Vec3 targetLastPos = targetLast ? targetLast->node().localPosition() : pf::Vec3{};
    const int targetSize = columnSize(h, dc.target);

    moveTop(h, 0, dc.target);
    const Stopwatch released = Stopwatch::sinceThisFrame(h);

    if (!dc.legal) {
        ASSERT_TRUE(settle(h));
        expectSameTable(snapshot(h), before, "after the refused drop");
        EXPECT_EQ(undos(h).undoArr.size(), records);
        EXPECT_EQ(static_cast<int>(oneShots(h, sounds(h).sfxGame, "shuffle").size()), shuffles);
        return;
    }
    EXPECT_EQ(h.column(dc.target)->getLastPoker(), seven);
    EXPECT_EQ(columnSize(h, dc.target), targetSize + 1);
    EXPECT_EQ(columnSize(h, 0), 5);
    EXPECT_EQ(seven->row, dc.target);
    EXPECT_EQ(seven->column, targetSize);
    EXPECT_EQ(seven->cardTexture->sortingOrder(), 100 + targetSize);
    const pf::Vec3 expected =
        targetLast ? pf::Vec3{0.f, targetLastPos.y - 0.48f * cardScale(h), targetLastPos.z - 0.1f}
                   : pf::Vec3{0.f, 0.f, 0.f};
    EXPECT_TRUE(near(seven->node().localPosition(), expected));
    EXPECT_EQ(state(h).currentMoves, before.moves + 1);
    EXPECT_EQ(state(h).currentScore, before.score - 1);
    EXPECT_EQ(undos(h).undoArr.size(), records + 1);
    EXPECT_EQ(static_cast<int>(oneShots(h, sounds(h).sfxGame, "shuffle").size()), shuffles + 1);

    // The uncovered card turns over in 0.2 s: squashed to nothing half way, then its face.
    EXPECT_EQ(uncovered->scaleType, "open");
    EXPECT_FALSE(uncovered->isOpen);
    EXPECT_NE(uncovered->cardTexture->sprite(), uncovered->Ts);
    h.steps(frames(0.1f) - 1);
    EXPECT_NEAR(uncovered->node().localScale().x, 0.f, 1e-4f);
    EXPECT_NEAR(secondsUntil(h, released, [&] { return uncovered->isOpen; }), 0.2f, kTwoFrames);
    EXPECT_EQ(uncovered->cardTexture->sprite(), uncovered->Ts);
    EXPECT_TRUE(near(uncovered->node().localScale(), pf::Vec3::all(cardScale(h))));
}

INSTANTIATE_TEST_SUITE_P(Targets, DropRules,
                         ::testing::Values(DropCase{"HeartSevenOnSpadeEight", 1, true},
                                           DropCase{"SevenOnNine", 2, false},
                                           DropCase{"OntoItsOwnColumn", 0, false},
                                           DropCase{"OntoTheEmptyColumn", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target is the column nearest horizontally to the run's first card; exactly midway
// between two columns it is the left one. Spade 5 from column 9 over columns whose last cards
// alternate Spade 6 (left of each pair, legal) and King (right, refused).
TEST(DropTarget, NearestColumnAndMidwayGoesLeft) {
    GameHarness h;
    DeckBuilder b(1);
    b.top(9, kSpade, 5).top(8, kSpade, 12);
    for (int c = 0; c < 8; ++c) b.top(c, kSpade, c % 2 == 0 ? 6 : 13);
    h.dealDeck(b.build());
    Poker* five = h.column(9)->getLastPoker();
    const pf::Vec3 at = grip(h, five);

    // A little to the right of midway: the King's column, refused.
    {
        const float mid = 0.5f * (columnX(h, 2) + columnX(h, 3));
        h.pointerDown(at);
        h.pointerMove({mid + 0.01f, 0.f, 0.f});
        h.pointerUp({mid + 0.01f, 0.f, 0.f});
        EXPECT_EQ(h.column(9)->getLastPoker(), five);
        EXPECT_EQ(state(h).currentMoves, 0);
    }

    // Exactly midway: search pointer positions around the midpoint for one at which the dragged
    // card is exactly as far from both columns, as the table measures it.
    h.pointerDown(at);
    ASSERT_TRUE(state(h).isDrag);
    const float sy = h.worldToScreen({0.f, 0.f, 0.f}).y;
    int tiedLeft = -1;
    for (int left = 0; left < 8 && tiedLeft < 0; left += 2) {
        const float a = columnX(h, left);
        const float b2 = columnX(h, left + 1);
        float sx = h.worldToScreen({0.5f * (a + b2), 0.f, 0.f}).x;
        for (int k = 0; k < 64; ++k) sx = std::nextafter(sx, 0.f);
        for (int k = 0; k < 128; ++k, sx = std::nextafter(sx, 10000.f)) {
            h.pointerMoveScreen({sx, sy});
            const float fx = table(h).dragList.front()->node().position().x;
            if (std::abs(fx - a) == std::abs(fx - b2)) {
                tiedLeft = left;
                h.pointerUpScreen({sx, sy});
                break;
            }
        }
    }
    ASSERT_GE(tiedLeft, 0) << "no pointer position puts the card exactly midway";
    EXPECT_EQ(h.column(tiedLeft)->getLastPoker(), five)
        << "midway between " << tiedLeft << " and " << tiedLeft + 1;
    EXPECT_EQ(state(h).currentMoves, 1);
}

// ---------------------------------------------------------------------------------------------
// What stops input

TEST(InputGuards, DuringARunsFlightOnlyTheBackKeyWorks) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    moveTop(h, 8, 0);
    ASSERT_TRUE(table(h).isRemoving);
    const int clicks = static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size());

    Poker* other = h.column(1)->getLastPoker();
    ASSERT_TRUE(other->isOpen);
    h.drag(grip(h, other), over(h, 2));
    EXPECT_FALSE(state(h).isDrag);
    EXPECT_EQ(h.column(1)->getLastPoker(), other);
    EXPECT_EQ(static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size()), clicks);
    pressStock(h);
    EXPECT_EQ(table(h).deal_num(), 54);
    EXPECT_EQ(state(h).currentMoves, 12);
    ASSERT_TRUE(table(h).isRemoving);

    h.backKey();
    EXPECT_TRUE(h.game().quitWindow->node().activeSelf());
}

TEST(InputGuards, DuringAnUndoNoCardLiftsAndTheStockDoesNotDeal) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 4).build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    pressUndo(h);
    ASSERT_TRUE(undos(h).isUnDoing);
    Poker* four = h.column(2)->getLastPoker();
    h.pointerDown(grip(h, four));
    EXPECT_FALSE(state(h).isDrag);
    h.pointerUp(grip(h, four));
    pressStock(h);
    EXPECT_EQ(table(h).deal_num(), 54);
    ASSERT_TRUE(settle(h));
    EXPECT_FALSE(undos(h).isUnDoing);
    // Once the undo has landed the same press lifts.
    h.pointerDown(grip(h, four));
    EXPECT_TRUE(state(h).isDrag);
    h.pointerUp(grip(h, four));
}

// A hint that starts while cards are held makes the release wait: the run keeps hanging where
// it is, and a later press and release on it drops it.
TEST(InputGuards, AReleaseWhileAHintShowsIsIgnored) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    Poker* eight = h.column(0)->getLastPoker();
    h.pointerDown(grip(h, eight));
    const pf::Vec3 hang = over(h, 1) + pf::Vec3{0.f, 0.65f * cardScale(h), 0.f};
    h.pointerMove(hang);
    h.game().hintManager->isHintting = true;
    h.pointerUp(hang);
    EXPECT_TRUE(state(h).isDrag);
    EXPECT_EQ(h.column(0)->getLastPoker(), eight);
    EXPECT_EQ(state(h).currentMoves, 0);
    EXPECT_NEAR(h.cardWorld(eight).x, columnX(h, 1), 1e-4f);

    h.game().hintManager->isHintting = false;
    h.pointerDown(hang);
    h.pointerUp(hang);
    EXPECT_EQ(h.column(1)->getLastPoker(), eight);
    EXPECT_EQ(state(h).currentMoves, 1);
}

TEST(InputGuards, AnOpenWindowKeepsTheTableStill) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.5f);
    ASSERT_TRUE(state(h).GamePaused);
    Poker* eight = h.column(0)->getLastPoker();
    h.drag(grip(h, eight), over(h, 1));
    EXPECT_FALSE(state(h).isDrag);
    EXPECT_EQ(h.column(0)->getLastPoker(), eight);
    pressStock(h);
    EXPECT_EQ(table(h).deal_num(), 54);
}

// ---------------------------------------------------------------------------------------------
// Back key and table tap

struct BackKeyCase {
    const char* name;
    bool settled;     // the opening deal has finished
    bool windowOpen;  // the new-game window is up
    bool opensQuit;
    friend void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }
};

class BackKey : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKey, OpensTheQuitWindowOnceArmedAndNoWindowIsUp) {
    const BackKeyCase bc = GetParam();
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build(), 1, bc.settled);
    if (!bc.settled) h.advance(1.f);
    if (bc.windowOpen) {
        ASSERT_TRUE(h.pressButton("NewGameBtn"));
        h.advance(0.5f);
    }
    h.backKey();
    EXPECT_EQ(h.game().quitWindow->node().activeSelf(), bc.opensQuit);
}

INSTANTIATE_TEST_SUITE_P(Situations, BackKey,
                         ::testing::Values(BackKeyCase{"DuringTheOpeningDeal", false, false, false},
                                           BackKeyCase{"OnTheSettledTable", true, false, true},
                                           BackKeyCase{"WithAWindowUp", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap of Escape shorter than a frame still reaches the game.
TEST(QuickInput, ABackKeyTappedBetweenTwoFramesOpensTheQuitWindow) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    h.ctx().input.keyDown(pf::Key::Escape);
    h.ctx().input.keyUp(pf::Key::Escape);
    h.steps(2);
    EXPECT_TRUE(h.game().quitWindow->node().activeSelf());
}

// A quick player: the drop of one run and a tap on another card reach the game between two
// frames. Each is seen in its order and where it happened: the run lands, the tapped card is
// picked up (and, tapped, falls back), and the table is never pressed instead.
TEST(QuickInput, AReleaseAndTheNextPressBetweenTwoFramesAreBothSeen) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1)
                   .top(0, kSpade, 8)
                   .top(1, kSpade, 9)
                   .top(2, kSpade, 4)
                   .top(3, kSpade, 5)
                   .build());
    ASSERT_NO_FATAL_FAILURE(playTop(h, 2, 3));  // a first move arms the table tap
    GameManager& gm = state(h);
    ASSERT_TRUE(gm.firstMove);
    Poker* eight = h.column(0)->getLastPoker();
    Poker* nine = h.column(1)->getLastPoker();
    const int clicks = static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size());
    const pf::Vec3 drop = over(h, 1) + pf::Vec3{0.f, 0.65f * cardScale(h), 0.f};
    h.pointerDown(grip(h, eight));
    h.pointerMove(drop);
    pf::Input& in = h.ctx().input;
    Poker* four = h.column(3)->getLastPoker();
    const pf::Vec2 fourAt = h.worldToScreen(grip(h, four));
    in.pointerUp(h.worldToScreen(drop));
    in.pointerMove(fourAt);
    in.pointerDown(fourAt);
    in.pointerUp(fourAt);
    h.steps(4);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(h.column(1)->getLastPoker(), eight);
    EXPECT_EQ(nine->node().position().x, eight->node().position().x);
    EXPECT_TRUE(four->isDown);
    EXPECT_EQ(h.column(3)->getLastPoker(), four);
    EXPECT_EQ(gm.currentMoves, 2);
    EXPECT_EQ(static_cast<int>(oneShots(h, sounds(h).sfxGame, "cardClick").size()), clicks + 2);
    EXPECT_FALSE(gm.DockVis) << "the press went to the table";
    EXPECT_TRUE(gm.Dock->activeSelf());
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        for (size_t k = 1; k < g->pokerArr.size(); ++k) {
            EXPECT_LT(g->pokerArr[k]->node().localPosition().y,
                      g->pokerArr[k - 1]->node().localPosition().y)
                << "column " << c << " card " << k << " hangs apart";
        }
    }
}

TEST(TableTap, TogglesTheDockOnceTheGameHasHadAMove) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    GameController& gc = table(h);
    GameManager& gm = state(h);
    // An empty spot of the table: the right margin, half way up.
    const pf::Vec3 empty = gc.node().transformPoint({gc.back_pos_stay_x, 4.f, 0.f});
    const float home = gm.Dock->position().y;

    h.tap(empty);
    h.advance(0.4f);
    EXPECT_TRUE(gm.Dock->activeSelf()) << "no move yet: the tap does nothing";

    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    h.tap(empty);
    EXPECT_TRUE(near(gc.bgBoxCollider->center(), {0.f, 0.f, 0.f}));
    EXPECT_TRUE(gm.DockVis);
    h.advance(0.3f);
    EXPECT_FALSE(gm.Dock->activeSelf());
    EXPECT_LT(gm.Dock->position().y, home);

    h.tap(empty);
    // Above the dock and its shadow, 0.675 table units on this tall screen.
    EXPECT_TRUE(near(gc.bgBoxCollider->center(), {0.f, 0.675f, 0.f}));
    EXPECT_FALSE(gm.DockVis);
    EXPECT_TRUE(gm.Dock->activeSelf());
    h.advance(0.3f);
    EXPECT_NEAR(gm.Dock->position().y, home, 1e-3f);
    EXPECT_EQ(state(h).currentMoves, 1);
}

}  // namespace
}  // namespace tf
