#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "shell/change_card_bg.h"
#include "state/save_system.h"
#include "table/deal_manager.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

size_t clicks(GameHarness& h) {
    return oneShots(h, sounds(h).sfxGame, "click").size();
}
size_t errors(GameHarness& h) {
    return oneShots(h, sounds(h).sfxGame, "Error").size();
}

// Cards the pool has lent since `before` was taken.
std::vector<Poker*> lentSince(GameHarness& h, const std::set<Poker*>& before) {
    std::vector<Poker*> out;
    for (Poker* p : pool(h).pokerInUseList) {
        if (!before.count(p)) out.push_back(p);
    }
    return out;
}

std::set<Poker*> lentNow(GameHarness& h) {
    return {pool(h).pokerInUseList.begin(), pool(h).pokerInUseList.end()};
}

// ---------------------------------------------------------------------------------------------
// Requests that do nothing

TEST(Undo, WithNothingToUndoSoundsAnErrorAndShowsTheNoticeOnce) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    GameManager& gm = state(h);
    pf::CanvasGroup& bar = *gm.notficationBar;
    ASSERT_FALSE(bar.node().activeSelf());
    pressUndo(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_EQ(clicks(h), 1u);
    EXPECT_EQ(errors(h), 1u);
    EXPECT_TRUE(gm.notbarActive);
    EXPECT_TRUE(bar.node().activeSelf());
    EXPECT_EQ(gm.notTxt->text(), "Unrestricted Undo Option Is Off ");
    h.advance(0.5f);
    EXPECT_NEAR(bar.alpha(), 1.f, 1e-3f);

    // A second request while the notice is up sounds again but does not restart it.
    h.advance(0.5f);
    pressUndo(h);
    EXPECT_EQ(clicks(h), 2u);
    EXPECT_EQ(errors(h), 2u);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !bar.node().activeSelf(); }), 2.f + 0.5f,
                kTwoFrames);
    EXPECT_FALSE(gm.notbarActive);
    EXPECT_FLOAT_EQ(bar.alpha(), 0.f);
    EXPECT_EQ(gm.currentScore, 500);
    EXPECT_EQ(gm.currentMoves, 0);
}

TEST(Undo, BeforeTheOpeningDealHasSettledDoesNothingAtAll) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    h.advance(1.f);
    ASSERT_FALSE(state(h).GameStarted);
    pressUndo(h);
    EXPECT_EQ(clicks(h), 0u);
    EXPECT_EQ(errors(h), 0u);
    EXPECT_FALSE(state(h).notficationBar->node().activeSelf());
}

struct BusyCase {
    const char* name;
    std::function<void(GameHarness&)> makeBusy;
    friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

class UndoWhileBusy : public ::testing::TestWithParam<BusyCase> {};

// While a run leaves the table, a deal lands or another undo flies, a request only clicks.
TEST_P(UndoWhileBusy, OnlyClicks) {
    GameHarness h;
    ASSERT_NO_FATAL_FAILURE(GetParam().makeBusy(h));
    const size_t records = undos(h).undoArr.size();
    const std::vector<int> scores = state(h).Scorelist;
    const int score = state(h).currentScore;
    const int moves = state(h).currentMoves;
    const bool undoing = undos(h).isUnDoing;
    const size_t clicked = clicks(h);
    pressUndo(h);
    EXPECT_EQ(clicks(h), clicked + 1);
    EXPECT_EQ(errors(h), 0u);
    EXPECT_EQ(undos(h).undoArr.size(), records);
    EXPECT_EQ(state(h).Scorelist, scores);
    EXPECT_EQ(state(h).currentScore, score);
    EXPECT_EQ(state(h).currentMoves, moves);
    EXPECT_EQ(undos(h).isUnDoing, undoing);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(undos(h).undoArr.size(), undoing ? records - 1 : records);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, UndoWhileBusy,
    ::testing::Values(BusyCase{"DuringARunsFlight",
                               [](GameHarness& h) {
                                   h.dealDeck(runDeck(1, oneSuit()).build());
                                   ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
                                   moveTop(h, 8, 0);
                                   ASSERT_TRUE(table(h).isRemoving);
                               }},
                      BusyCase{"DuringADeal",
                               [](GameHarness& h) {
                                   h.dealDeck(DeckBuilder(1).build());
                                   pressStock(h);
                                   ASSERT_FALSE(undos(h).can_undo);
                               }},
                      BusyCase{"DuringAnotherUndo",
                               [](GameHarness& h) {
                                   h.dealDeck(
                                       DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
                                   ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
                                   pressUndo(h);
                                   ASSERT_TRUE(undos(h).isUnDoing);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A deal that completes a run makes the game before it final. While the run is still landing a
// request only clicks (no notice that undo is off); once it has landed nothing is left to undo.
TEST(Undo, WhileADealLandsTheRunItCompletedOnlyClicks) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit(), true).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_TRUE(settle(h));
    pressStock(h);
    ASSERT_TRUE(h.game().dealManager->landingRun());
    const size_t clicked = clicks(h);
    pressUndo(h);
    EXPECT_EQ(clicks(h), clicked + 1);
    EXPECT_EQ(errors(h), 0u);
    EXPECT_FALSE(state(h).notficationBar->node().activeSelf());
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).completedCount, 1);
    EXPECT_TRUE(undos(h).undoArr.empty());
    pressUndo(h);
    EXPECT_EQ(errors(h), 1u);
}

// ---------------------------------------------------------------------------------------------
// Taking back

TEST(Undo, OfADealTakesTheTenCardsBackAtOnce) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    const TableSnapshot before = snapshot(h);
    pressStock(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(table(h).deal_num(), 64);
    pressUndo(h);
    EXPECT_FALSE(undos(h).isUnDoing);
    EXPECT_TRUE(undos(h).can_undo);
    EXPECT_TRUE(undos(h).undoArr.empty());
    expectSameTable(snapshot(h), before, "the frame of the undo");
}

TEST(Undo, OfAMoveThatUncoveredACardTurnsItBackAndLandsAtTheShortStep) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    const TableSnapshot before = snapshot(h);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    Poker* eight = h.column(1)->getLastPoker();
    Poker* under = h.column(0)->getLastPoker();
    ASSERT_TRUE(under->isOpen);

    pressUndo(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    // Score and moves come back before any card moves; the record stays until the cards land.
    EXPECT_EQ(state(h).currentScore, 500);
    EXPECT_EQ(state(h).currentMoves, 0);
    EXPECT_EQ(state(h).scoreTxt->text(), "Score : 500");
    EXPECT_EQ(state(h).movesTxt->text(), "Moves : 0");
    EXPECT_TRUE(undos(h).isUnDoing);
    EXPECT_FALSE(undos(h).can_undo);
    EXPECT_EQ(undos(h).undoArr.size(), 1u);
    EXPECT_EQ(under->scaleType, "close");

    EXPECT_NEAR(secondsUntil(h, w, [&] { return !under->isOpen; }), 0.2f, kTwoFrames);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !undos(h).isUnDoing; }), 0.25f, kTwoFrames);
    EXPECT_TRUE(undos(h).undoArr.empty());
    EXPECT_TRUE(undos(h).can_undo);
    EXPECT_EQ(h.column(0)->getLastPoker(), eight);
    const pf::Vec3 u = under->node().localPosition();
    EXPECT_TRUE(near(eight->node().localPosition(), {0.f, u.y - 0.14f * cardScale(h), u.z - 0.1f}));
    ASSERT_TRUE(settle(h));
    expectSameTable(snapshot(h), before, "after the undo");
}

// The undo may come while the uncovered card is still turning up, before or after the middle
// of its flip: it ends face down, showing its back, and its next opening shows its face.
TEST(Undo, WhileTheUncoveredCardStillTurnsItEndsFaceDown) {
    for (const int frames : {3, 8, 11}) {
        SCOPED_TRACE(::testing::Message() << frames << " frames after the drop");
        GameHarness h;
        h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
        Poker* under = cardAt(h, 0, 4);
        ASSERT_FALSE(under->isOpen);
        moveTop(h, 0, 1);
        h.steps(frames);
        pressUndo(h);
        ASSERT_TRUE(settle(h));
        GameController& gc = table(h);
        EXPECT_FALSE(under->isOpen);
        EXPECT_EQ(under->scaleType, "close");
        EXPECT_EQ(under->cardTexture->sprite(), gc.cardBack[size_t(gc.cardBackId)]);
        EXPECT_FLOAT_EQ(under->node().localScale().x, cardScale(h));
        ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
        ASSERT_TRUE(settle(h));
        EXPECT_TRUE(under->isOpen);
        EXPECT_EQ(under->cardTexture->sprite(), under->Ts);
    }
}

TEST(Undo, OfMovesOntoAndFromAnEmptyColumn) {
    GameHarness h;
    h.dealDeck(emptyColumnDeck().build());
    for (int c = 5; c <= 8; ++c) ASSERT_NO_FATAL_FAILURE(playTop(h, 4, c));
    const TableSnapshot oneLeft = snapshot(h);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 4, 9));
    ASSERT_EQ(columnSize(h, 4), 0);
    const TableSnapshot emptied = snapshot(h);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 5, 4));
    ASSERT_EQ(columnSize(h, 4), 1);

    pressUndo(h);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(columnSize(h, 4), 0) << "the move into the empty column is taken back";
    expectSameTable(snapshot(h), emptied, "after the first undo");

    Poker* ten = h.column(9)->getLastPoker();
    pressUndo(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(columnSize(h, 4), 1);
    EXPECT_EQ(h.column(4)->getLastPoker(), ten);
    EXPECT_TRUE(near(ten->node().localPosition(), {0.f, 0.f, 0.f})) << "lands at the column's top";
    expectSameTable(snapshot(h), oneLeft, "after the second undo");
}

// A completing move comes back in two flights: thirteen cards out of the pile, King first and
// each next rank 0.05 s later (the completed count drops when the Ace starts), then the dragged
// card flies back to its column, ending at about 1.0 s with the table as before the move.
TEST(Undo, OfACompletingMoveBringsTheRunBackKingFirstThenTheDraggedCards) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    const TableSnapshot before = snapshot(h);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    GameController& gc = table(h);
    ASSERT_EQ(gc.completedCount, 1);
    Poker* marker = undos(h).completeBigK_array.at(0);
    Poker* uncovered = h.column(0)->getLastPoker();
    ASSERT_TRUE(uncovered->isOpen);
    const std::set<Poker*> lent = lentNow(h);
    const pf::Vec3 pile = gc.completeGlow->position();

    pressUndo(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    const std::vector<Poker*> made = lentSince(h, lent);
    ASSERT_EQ(made.size(), 13u);
    EXPECT_EQ(state(h).currentScore, 489);
    EXPECT_EQ(state(h).currentMoves, 11);
    EXPECT_EQ(uncovered->scaleType, "close") << "the card the run uncovered turns back";
    for (const Poker* p : made) {
        EXPECT_EQ(p->_type, kSpade);
        EXPECT_TRUE(p->isOpen);
        EXPECT_TRUE(p->isCharacter);
        EXPECT_EQ(p->cardTexture->sprite(), gc.GetCardTexture(kSpade, p->num));
    }

    std::map<int, float> started;  // rank -> when it left the pile
    float countDropped = -1.f;
    auto poll = [&] {
        for (const Poker* p : made) {
            if (!started.count(p->num) && !near(h.cardWorld(p), pile, 1e-5f))
                started[p->num] = w.seconds();
        }
        if (countDropped < 0.f && gc.completedCount == 0) countDropped = w.seconds();
    };
    poll();
    for (int f = 0; f < 60 && started.size() < 13; ++f) {
        h.step();
        poll();
    }
    ASSERT_EQ(started.size(), 13u);
    for (int r = 13; r >= 1; --r) {
        EXPECT_NEAR(started[r], 0.05f * static_cast<float>(13 - r), kTwoFrames) << "rank " << r;
    }
    EXPECT_NEAR(countDropped, 0.6f, kTwoFrames);
    EXPECT_TRUE(undos(h).completeBigK_array.empty());
    EXPECT_EQ(marker->num, 0) << "the King marker went back to the pool";

    // The Ace lands at 0.75 s: the run lies in its column and the dragged Ace leaves it again.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return columnSize(h, 0) == 17; }), 0.75f, kTwoFrames);
    EXPECT_TRUE(undos(h).isUnDoing);
    EXPECT_EQ(columnSize(h, 8), 3);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !undos(h).isUnDoing; }), 1.0f, kTwoFrames);
    ASSERT_EQ(columnSize(h, 8), 4);
    EXPECT_EQ(h.column(8)->getLastPoker()->num, 1);
    ASSERT_TRUE(settle(h));
    expectSameTable(snapshot(h), before, "after the undo");
}

// The thirteen cards an undo brings back out of the pile are the deck's same cards (deck index
// and name), face up for good: a change of card back later leaves their faces, and a save
// taken then is whole.
TEST(Undo, OfACompletingMoveBringsBackTheSameCards) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    std::map<int, std::pair<int, std::string>> identity;  // rank -> deck index, name
    auto run = [&] {
        std::vector<Poker*> cards(h.column(0)->pokerArr.begin() + 5, h.column(0)->pokerArr.end());
        cards.push_back(h.column(8)->getLastPoker());
        return cards;
    };
    for (const Poker* p : run()) identity[p->num] = {p->g_index, p->node().name()};
    ASSERT_EQ(identity.size(), 13u);
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    pressUndo(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(columnSize(h, 0), 17);
    for (const Poker* p : run()) {
        SCOPED_TRACE(p->num);
        EXPECT_EQ(p->g_index, identity[p->num].first);
        EXPECT_EQ(p->node().name(), identity[p->num].second);
        EXPECT_EQ(p->scaleType, "open");
    }

    // What the card-back picker's option does.
    h.game().gameManager->changeCardBg->setCardBg(2);
    EXPECT_EQ(table(h).cardBackId, 2);
    for (const Poker* p : run()) {
        EXPECT_EQ(p->cardTexture->sprite(), p->Ts) << "rank " << p->num << " shows a back";
    }
    h.goToBackground();
    EXPECT_TRUE(h.game().saveSystem->canLoadGame());
    std::set<int> seen;
    for (int c = 0; c < 10; ++c) {
        for (const Poker* p : h.column(c)->pokerArr) EXPECT_TRUE(seen.insert(p->g_index).second);
    }
}

// Two runs completed in one column, Spades then Hearts: each comes back with its own suits.
TEST(Undo, TwoRunsFromOneColumnComeBackWithTheirOwnSuits) {
    GameHarness h;
    DeckBuilder b = runDeck(2, oneSuit(kSpade));
    for (int c = 0; c < 10; ++c) b.put(stockPosition(0, c), kHeart, 13 - c);
    b.put(DeckBuilder::positionInColumn(9, 3), kHeart, 3);
    b.put(DeckBuilder::positionInColumn(9, 4), kHeart, 2);
    b.put(DeckBuilder::positionInColumn(8, 2), kHeart, 1);
    h.dealDeck(b.build(), 2);
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    ASSERT_EQ(table(h).completedCount, 1);
    pressStock(h);
    ASSERT_TRUE(settle(h));
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    ASSERT_EQ(table(h).completedCount, 2);
    const auto& stack = undos(h).undoArr;
    ASSERT_EQ(stack.size(), 25u);
    EXPECT_EQ(stack[11].getCompSuitArray, oneSuit(kSpade));
    EXPECT_EQ(stack[24].getCompSuitArray, oneSuit(kHeart));

    auto undoAndReadSuits = [&] {
        const std::set<Poker*> lent = lentNow(h);
        pressUndo(h);
        std::set<std::string> suits;
        for (const Poker* p : lentSince(h, lent)) suits.insert(p->_type);
        EXPECT_TRUE(settle(h));
        return suits;
    };
    EXPECT_EQ(undoAndReadSuits(), std::set<std::string>{kHeart});
    for (int i = 0; i < 12; ++i) undoAndReadSuits();  // eleven moves and the deal
    ASSERT_EQ(undos(h).undoArr.size(), 12u);
    EXPECT_EQ(undoAndReadSuits(), std::set<std::string>{kSpade});
    EXPECT_EQ(table(h).completedCount, 0);
}

// A run taken back out of the pile takes its height on the pile with it: completed again, and
// a second run after it, a resumed pile shows each King where live play put it.
TEST(Undo, OfACompletionDropsItsPileHeightSoAResumedPileIsTheLiveOne) {
    const DataFolder dir;
    std::vector<float> live;
    {
        GameHarness h(dir.options());
        DeckBuilder b = runDeck(2, oneSuit(kSpade));
        for (int c = 0; c < 10; ++c) b.put(stockPosition(0, c), kHeart, 13 - c);
        b.put(DeckBuilder::positionInColumn(9, 3), kHeart, 3);
        b.put(DeckBuilder::positionInColumn(9, 4), kHeart, 2);
        b.put(DeckBuilder::positionInColumn(8, 2), kHeart, 1);
        h.dealDeck(b.build(), 2);
        ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
        ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
        pressUndo(h);
        ASSERT_TRUE(settle(h));
        ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
        pressStock(h);
        ASSERT_TRUE(settle(h));
        ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
        ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
        ASSERT_EQ(table(h).completedCount, 2);
        EXPECT_EQ(h.game().saveSystem->Ypos.size(), 2u);
        for (const Poker* k : undos(h).completeBigK_array) live.push_back(h.cardWorld(k).y);
        h.goToBackground();
    }
    GameHarness h(dir.options());
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.4f);
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(table(h).completedCount, 2);
    const auto& pile = h.game().saveSystem->completedPokerList;
    ASSERT_EQ(live.size(), 2u);
    EXPECT_LT(live[1], live[0]) << "the runs stack downward";
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(pile[i]->activeSelf());
        EXPECT_NEAR(pile[i]->position().y, live[i], 1e-4f) << "King " << i;
    }
}

// A one-suit game saved after a completion (no suits recorded) and resumed once a two-suit game
// has set the multi-suit flag: its undo rebuilds the run in the recorded suit.
TEST(Undo, OfAResumedOneSuitCompletionAfterATwoSuitGameUsesTheRecordedSuit) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
    ASSERT_TRUE(undos(h).undoArr.back().getCompSuitArray.empty());
    h.goToBackground();
    h.comeBack();

    h.prefs().setInt("Level", 2);
    h.newGame();
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(2.5f);
    ASSERT_TRUE(settle(h));
    ASSERT_FALSE(undos(h).undoArr.empty());
    ASSERT_TRUE(undos(h).undoArr.back().hasComplete);
    ASSERT_TRUE(undos(h).undoArr.back().getCompSuitArray.empty());

    const std::set<Poker*> lent = lentNow(h);
    pressUndo(h);
    const std::vector<Poker*> made = lentSince(h, lent);
    ASSERT_EQ(made.size(), 13u);
    for (const Poker* p : made) {
        EXPECT_EQ(p->_type, kSpade);
        EXPECT_EQ(p->cardTexture->sprite(), table(h).GetCardTexture(kSpade, p->num))
            << "rank " << p->num;
    }
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(columnSize(h, 0), 17);
    for (int i = 5; i < 17; ++i) {
        EXPECT_EQ(cardAt(h, 0, i)->num, 18 - i);
        EXPECT_EQ(cardAt(h, 0, i)->_type, kSpade);
    }
    EXPECT_EQ(h.column(8)->getLastPoker()->num, 1);
    EXPECT_EQ(table(h).completedCount, 0);
}

// A mixed run completed in a two-suit game, saved, and resumed after the level for the next deal
// was set to one suit: its undo brings back the run's own suits, and the game still reads back.
TEST(Undo, OfAResumedMixedRunKeepsItsSuitsWhateverTheNextDealsLevel) {
    const DataFolder dir;
    std::vector<std::string> suits;
    for (int r = 1; r <= 13; ++r) suits.push_back(r % 2 ? kSpade : kHeart);
    {
        GameHarness h(dir.options());
        h.prefs().setInt("MixedSuit", 1);
        h.dealDeck(runDeck(2, suits).build(), 2);
        ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
        ASSERT_NO_FATAL_FAILURE(playTop(h, 8, 0));
        ASSERT_EQ(table(h).completedCount, 1);
        ASSERT_EQ(undos(h).undoArr.back().getCompSuitArray, suits);
        h.prefs().setInt("Level", 1);
        h.goToBackground();
    }
    GameHarness h(dir.options());
    startThroughWindow(h, "LoadLastSavedGame");
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(table(h).completedCount, 1);
    pressUndo(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(columnSize(h, 0), 17);
    for (int i = 5; i < 17; ++i) {  // the King down to the 2; the Ace is back on column 8
        EXPECT_EQ(cardAt(h, 0, i)->num, 18 - i);
        EXPECT_EQ(cardAt(h, 0, i)->_type, suits[size_t(17 - i)]) << "rank " << 18 - i;
    }
    EXPECT_EQ(h.column(8)->getLastPoker()->_type, suits[0]);
    EXPECT_TRUE(h.game().saveSystem->capture().isConsistent());
}

// ---------------------------------------------------------------------------------------------
// Everything taken back

// Moves (into empty columns, emptying columns, of long runs), deals and a completed run, some
// taken back and played again on the way; then every action is undone. After each undo the table
// is exactly as it was before that action (cards, faces, places, draw order, stock, pile, score
// and move histories), the histories always agree with the undo stack, and no scene object is
// made on the way.
TEST(Undo, TakingEverythingBackRestoresTheDeal) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    const size_t nodes = h.scene().nodeCount();
    const int made = pool(h).cardsMade();
    GameManager& gm = state(h);
    const size_t base = gm.Scorelist.size();
    auto agree = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<UndoMove> stack = undos(h).undoArr.all();
        EXPECT_EQ(gm.Scorelist.size(), base + stack.size());
        EXPECT_EQ(gm.Moveslist.size(), base + stack.size());
        EXPECT_EQ(gm.currentScore, gm.Scorelist.back());
        EXPECT_EQ(gm.currentMoves, gm.Moveslist.back());
        const int moveRecords = static_cast<int>(
            std::count_if(stack.begin(), stack.end(), [](const UndoMove& m) { return !m.isDeal; }));
        EXPECT_EQ(gm.currentMoves, moveRecords);
        EXPECT_EQ(gm.currentScore, 500 - gm.currentMoves + 100 * table(h).completedCount);
        EXPECT_EQ(undos(h).completeBigK_array.size(), size_t(table(h).completedCount));
    };

    std::vector<TableSnapshot> before;
    for (int action = 0; action < 36; ++action) {
        const std::string what = "action " + std::to_string(action);
        before.push_back(snapshot(h));
        ASSERT_TRUE(playGreedyStep(h)) << what;
        agree(what);
        if (action % 4 != 3) continue;
        pressUndo(h);
        ASSERT_TRUE(settle(h));
        expectSameTable(snapshot(h), before.back(), "undo of " + what);
        agree("undo of " + what);
        ASSERT_TRUE(playGreedyStep(h)) << what << " again";
        agree(what + " again");
    }
    ASSERT_EQ(undos(h).undoArr.size(), 36u);
    ASSERT_EQ(table(h).completedCount, 1);
    ASSERT_EQ(table(h).deal_num(), 74);

    while (!before.empty()) {
        const std::string what = "undo back to action " + std::to_string(before.size() - 1);
        pressUndo(h);
        ASSERT_TRUE(settle(h)) << what;
        expectSameTable(snapshot(h), before.back(), what);
        agree(what);
        before.pop_back();
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(gm.currentScore, 500);
    EXPECT_EQ(gm.currentMoves, 0);
    EXPECT_EQ(gm.scoreTxt->text(), "Score : 500");
    EXPECT_EQ(pool(h).pokerInUseList.size(), 59u);
    const size_t errorsBefore = errors(h);
    pressUndo(h);
    EXPECT_EQ(errors(h), errorsBefore + 1) << "nothing is left to take back";
    EXPECT_EQ(h.scene().nodeCount(), nodes);
    EXPECT_EQ(pool(h).cardsMade(), made);
}

}  // namespace
}  // namespace tf
