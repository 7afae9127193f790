#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/save_system.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// Column 0 holds five face-down cards under a one-suit King..2 built by eleven moves; the Ace
// waits on column 8.
class RunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h.dealDeck(runDeck(1, oneSuit()).build());
        ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
        ASSERT_EQ(columnSize(h, 0), 17);
        ASSERT_EQ(h.column(8)->getLastPoker()->num, 1);
    }
    GameHarness h;
};

TEST_F(RunFixture, CompletingDropScoresNetPlus99InTheSameFrame) {
    ASSERT_EQ(state(h).currentScore, 489);
    moveTop(h, 8, 0);
    EXPECT_TRUE(table(h).isRemoving);
    EXPECT_EQ(columnSize(h, 0), 5) << "the thirteen cards leave the column at once";
    EXPECT_EQ(table(h).completedCount, 1);
    EXPECT_EQ(state(h).currentScore, 489 - 1 + 100);
    EXPECT_EQ(state(h).currentMoves, 12);
    EXPECT_EQ(state(h).Scorelist.back(), 588);
    EXPECT_EQ(state(h).Moveslist.back(), 12);
    EXPECT_EQ(state(h).scoreTxt->text(), "Score : 588");
    EXPECT_EQ(state(h).movesTxt->text(), "Moves : 12");
    ASSERT_FALSE(undos(h).undoArr.empty());
    const UndoMove& r = undos(h).undoArr.back();
    EXPECT_TRUE(r.hasComplete);
    EXPECT_EQ(r.closedIndex, 0);
    EXPECT_EQ(r.memoryGroup, 8);
    EXPECT_EQ(r.dragListCount, 1);
    EXPECT_EQ(h.column(0)->suitsArr, oneSuit());
}

// The pile's King is no longer a table card: a tap or a press on it reaches neither the column
// it left nor the table. (The King keeps its old place in the column: here a 6 lies there
// since, and a 7 ends the column nearest the pile.)
TEST(CompletedRun, APressOnThePileTouchesNothing) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit())
                   .put(DeckBuilder::positionInColumn(0, 1), kSpade, 7)
                   .put(DeckBuilder::positionInColumn(5, 1), kSpade, 6)
                   .put(DeckBuilder::positionInColumn(9, 3), kSpade, 7)
                   .build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    ASSERT_EQ(h.column(0)->getLastPoker()->num, 7);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 5, 0));
    ASSERT_EQ(h.column(9)->getLastPoker()->num, 7);
    const Poker* king = undos(h).completeBigK_array.at(0);
    ASSERT_LT(king->column, columnSize(h, 0));
    const pf::Vec3 pile = h.cardWorld(king) + pf::Vec3{0.f, 0.1f, 0.f};
    const int moves = state(h).currentMoves;
    const size_t records = undos(h).undoArr.size();
    const TableSnapshot before = snapshot(h);
    h.tap(pile);
    h.pointerDown(pile);
    EXPECT_FALSE(state(h).isDrag);
    h.pointerMove(pile + pf::Vec3{0.f, -0.5f, 0.f});
    h.pointerUp(pile + pf::Vec3{0.f, -0.5f, 0.f});
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves);
    EXPECT_EQ(undos(h).undoArr.size(), records);
    EXPECT_FALSE(state(h).DockVis) << "the press went to the table";
    expectSameTable(snapshot(h), before, "after the presses on the pile");
}

// The thirteen cards fly Ace first, 0.05 s apart, 0.15 s each, to the pile; the King lands at
// 0.8 s and stays as the run's picture, the others fade and are back in the pool at 1.35 s.
TEST_F(RunFixture, RunFliesToThePileOnItsTimeLine) {
    GameController& gc = table(h);
    std::vector<Poker*> run(h.column(0)->pokerArr.begin() + 5, h.column(0)->pokerArr.end());
    run.push_back(h.column(8)->getLastPoker());  // King .. Ace
    Poker* uncovered = cardAt(h, 0, 4);
    ASSERT_FALSE(uncovered->isOpen);
    const size_t inUse = pool(h).pokerInUseList.size();
    const int rowSounds = countOneShots(h, "RowComplete");
    const pf::Vec3 pile = gc.completeGlow->position();

    moveTop(h, 8, 0);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_TRUE(sounds(h).Shuffle->isPlaying());
    EXPECT_EQ(sounds(h).Shuffle->clip(), sounds(h).shuffle);

    Poker* ace = run.back();
    Poker* king = run.front();
    EXPECT_NEAR(secondsUntil(h, w, [&] { return ace->cardTexture->sortingOrder() == 4000 + 100; }),
                0.2f, kTwoFrames);
    EXPECT_TRUE(near(h.cardWorld(ace), {pile.x, pile.y, 0.f}));
    EXPECT_TRUE(gc.isRemoving);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !gc.isRemoving; }), 0.8f, kTwoFrames);
    EXPECT_TRUE(near(h.cardWorld(king), {pile.x, pile.y, 0.f}));
    ASSERT_EQ(undos(h).completeBigK_array.size(), 1u);
    EXPECT_EQ(undos(h).completeBigK_array[0], king);
    // The King arrived last and lies on top of its run.
    EXPECT_EQ(king->cardTexture->sortingOrder(), 4000 + 12 + 100);
    EXPECT_EQ(countOneShots(h, "RowComplete"), rowSounds + 1);
    EXPECT_FALSE(sounds(h).Shuffle->isPlaying());
    EXPECT_EQ(uncovered->scaleType, "open") << "the uncovered card turns over when the King lands";
    ASSERT_EQ(h.game().saveSystem->Ypos.size(), 1u);
    // Its height from the pile's place, where a resumed game draws it.
    EXPECT_FLOAT_EQ(h.game().saveSystem->Ypos[0],
                    king->node().position().y - gc.completeGlow->position().y);

    EXPECT_NEAR(secondsUntil(h, w, [&] { return pool(h).pokerInUseList.size() == inUse - 12; }),
                1.35f, kTwoFrames);
    EXPECT_EQ(king->num, 13) << "the King is not given back";
    EXPECT_TRUE(uncovered->isOpen);
}

struct VariantCase {
    const char* name;
    bool mixed;                      // the stored "MixedSuit" switch
    std::vector<std::string> suits;  // suit of rank r at r - 1
    bool removed;
    friend void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> alternating() {
    std::vector<std::string> s;
    for (int r = 1; r <= 13; ++r) s.push_back(r % 2 ? kHeart : kSpade);
    return s;
}

std::vector<std::string> heartAce() {
    std::vector<std::string> s = oneSuit();
    s[0] = kHeart;
    return s;
}

class MixedSuits : public ::testing::TestWithParam<VariantCase> {};

TEST_P(MixedSuits, CountsARunByRanksAloneOnlyWhenSwitchedOn) {
    const VariantCase vc = GetParam();
    GameHarness h;
    h.prefs().setInt("MixedSuit", vc.mixed ? 1 : 0);
    h.dealDeck(runDeck(2, vc.suits).build(), 2);
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    moveTop(h, 8, 0);
    EXPECT_EQ(table(h).isRemoving, vc.removed);
    EXPECT_EQ(columnSize(h, 0), vc.removed ? 5 : 18);
    EXPECT_EQ(state(h).currentScore, vc.removed ? 588 : 488);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).completedCount, vc.removed ? 1 : 0);
    if (vc.removed) {
        EXPECT_EQ(h.column(0)->suitsArr, vc.suits) << "suits of the run, Ace first";
        ASSERT_EQ(undos(h).completeBigK_array.size(), 1u);
        EXPECT_EQ(undos(h).completeBigK_array[0]->_type, vc.suits[12]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MixedSuits,
    ::testing::Values(VariantCase{"OneSuitSwitchedOff", false, oneSuit(), true},
                      VariantCase{"OtherSuitAceSwitchedOff", false, heartAce(), false},
                      VariantCase{"AlternatingSwitchedOff", false, alternating(), false},
                      VariantCase{"AlternatingSwitchedOn", true, alternating(), true},
                      VariantCase{"OtherSuitAceSwitchedOn", true, heartAce(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the switch on, the ranks decide even when some of the thirteen are face down: column 0
// holds King..9 face down under an 8; seven single cards complete it and empty the column.
TEST(MixedSuits, FaceDownCardsCountToo) {
    GameHarness h;
    h.prefs().setInt("MixedSuit", 1);
    DeckBuilder b(2);
    for (int depth = 0; depth < 6; ++depth)
        b.put(DeckBuilder::positionInColumn(0, depth), kHeart, 8 + depth);
    for (int c = 1; c <= 7; ++c) b.top(c, kSpade, 8 - c);
    h.dealDeck(b.build(), 2);
    for (int c = 1; c < 7; ++c) ASSERT_NO_FATAL_FAILURE(playTop(h, c, 0));
    ASSERT_EQ(columnSize(h, 0), 12);
    moveTop(h, 7, 0);
    EXPECT_TRUE(table(h).isRemoving);
    EXPECT_EQ(columnSize(h, 0), 0);
    ASSERT_FALSE(undos(h).undoArr.empty());
    const UndoMove& r = undos(h).undoArr.back();
    EXPECT_TRUE(r.hasComplete);
    EXPECT_FALSE(r.isOpen) << "the column was emptied";
    std::vector<std::string> suits(7, kSpade);
    suits.insert(suits.end(), 6, kHeart);
    EXPECT_EQ(r.getCompSuitArray, suits);
    // The record the saved game writes from the game model says the same.
    EXPECT_EQ(UndoMove::recordsOf(table(h).game).back().getCompSuitArray, suits);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).completedCount, 1);
}

// A deal that lays the Ace on King..2 completes the run: every action before becomes
// irrevocable, and dealing and undo come back once the run's cards arrive.
TEST(CompletedRun, ByADealEmptiesTheUndoStack) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit(), true).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_EQ(undos(h).undoArr.size(), 11u);
    pressStock(h);
    const Stopwatch w = Stopwatch::framesAgo(h, 2);  // the tap pressed a frame before it let go
    GameController& gc = table(h);
    // Ten cards land at 0.33 s and turn over in 0.2 s; then the run leaves.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return gc.isRemoving; }), 0.53f, kTwoFrames);
    EXPECT_TRUE(undos(h).undoArr.empty());
    EXPECT_FALSE(gc.can_deal);
    EXPECT_FALSE(undos(h).can_undo);
    EXPECT_EQ(state(h).currentScore, 489 + 100);
    EXPECT_EQ(state(h).Scorelist.back(), 589);
    EXPECT_EQ(state(h).Moveslist.back(), 11);
    // The first arrival (the Ace, 0.2 s into the flight) gives dealing and undo back.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return gc.can_deal; }), 0.73f, kTwoFrames);
    EXPECT_TRUE(undos(h).can_undo);
    EXPECT_TRUE(gc.isRemoving);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(gc.completedCount, 1);
    EXPECT_EQ(columnSize(h, 0), 5);
    EXPECT_TRUE(h.column(0)->getLastPoker()->isOpen);

    // Nothing is left to take back.
    const int errors = countOneShots(h, "Error");
    pressUndo(h);
    h.step();
    EXPECT_EQ(countOneShots(h, "Error"), errors + 1);
    EXPECT_EQ(state(h).currentScore, 589);
    EXPECT_EQ(gc.completedCount, 1);
}

// While a deal's completed run is still to leave, the cards show it but the game has taken it
// off: nothing is played on the table, and the run's points show when it leaves.
TEST(CompletedRun, ByADealTakesNoMoveUntilTheRunLeaves) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit(), true).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    pressStock(h);
    GameController& gc = table(h);
    h.advance(0.2f);
    ASSERT_FALSE(gc.isRemoving);
    EXPECT_EQ(state(h).currentScore, 489);
    std::vector<model::Move> legal;
    for (int from = 0; from < 10; ++from) {
        for (int to = 0; to < 10; ++to) {
            if (gc.game.canPlay(model::Move::run(from, to, 1)))
                legal.push_back(model::Move::run(from, to, 1));
        }
    }
    ASSERT_FALSE(legal.empty());
    const model::Position before = gc.game.position();
    for (const model::Move& m : legal) {
        EXPECT_FALSE(gc.playMove(m.from, columnSize(h, m.from) - 1, m.to))
            << int(m.from) << " -> " << int(m.to);
    }
    EXPECT_TRUE(gc.game.position() == before);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentScore, 589);
    const model::Move m = legal.front();
    EXPECT_TRUE(gc.playMove(m.from, columnSize(h, m.from) - 1, m.to));
}

}  // namespace
}  // namespace tf
