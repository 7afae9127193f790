#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/save_system.h"
#include "state/timer.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// Five presses deal the five stock deals: ten face-up cards each, one on every column, one
// stock picture less each time, score and moves untouched.
TEST(StockDeal, FiveDealsOfTenFaceUpCards) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    GameController& gc = table(h);
    const std::vector<CardInfo> deck = gc.cardsInfo;
    const float cs = cardScale(h);
    const size_t scores = state(h).Scorelist.size();
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE("deal " + std::to_string(d + 1));
        std::vector<pf::Vec3> lastPos;
        for (int c = 0; c < 10; ++c)
            lastPos.push_back(h.column(c)->getLastPoker()->node().localPosition());
        pressStock(h);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(gc.deal_num(), 64 + 10 * d);
        EXPECT_EQ(gc.deal_limit_num(), 4 - d);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(gc.backArr[size_t(i)]->node().activeSelf(), i > d) << "stock picture " << i;
        }
        ASSERT_FALSE(undos(h).undoArr.empty());
        const UndoMove& r = undos(h).undoArr.back();
        EXPECT_TRUE(r.isDeal);
        ASSERT_EQ(r.Prr.size(), 10u);
        for (int c = 0; c < 10; ++c) {
            const CardInfo& info = deck[size_t(stockPosition(d, c))];
            const Poker* p = h.column(c)->getLastPoker();
            EXPECT_EQ(p->_type, info.cardType);
            EXPECT_EQ(p->num, info.cardNumb) << "column " << c;
            EXPECT_EQ(p->g_index, stockPosition(d, c));
            EXPECT_TRUE(p->isOpen);
            EXPECT_TRUE(p->isCharacter);
            EXPECT_EQ(p->row, c);
            EXPECT_EQ(p->column, columnSize(h, c) - 1);
            EXPECT_EQ(p->cardTexture->sortingOrder(), 100 + columnSize(h, c) - 1);
            EXPECT_TRUE(near(p->node().localPosition(),
                             {0.f, lastPos[size_t(c)].y - 0.48f * cs, lastPos[size_t(c)].z - 0.1f}))
                << "column " << c;
            EXPECT_EQ(r.Prr[size_t(c)].type, info.cardType);
            EXPECT_EQ(r.Prr[size_t(c)].num, info.cardNumb);
        }
        EXPECT_EQ(state(h).currentScore, 500);
        EXPECT_EQ(state(h).currentMoves, 0);
        EXPECT_EQ(state(h).Scorelist.size(), scores + size_t(d) + 1);
        EXPECT_EQ(state(h).Scorelist.back(), 500);
        EXPECT_EQ(state(h).Moveslist.back(), 0);
    }
    EXPECT_EQ(shownStockPicture(h), nullptr);
    EXPECT_EQ(undos(h).undoArr.size(), 5u);
    // A deal is never a first move: no clock, no game counted.
    EXPECT_FALSE(h.game().timer->timerOn);
    EXPECT_FALSE(state(h).TimerStart);
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 0);
}

// With the deck spent a press where the stock lay deals nothing and changes nothing.
TEST(StockDeal, PressWithTheDeckSpentDoesNothing) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    for (int d = 0; d < 5; ++d) {
        pressStock(h);
        ASSERT_TRUE(settle(h));
    }
    ASSERT_EQ(table(h).deal_num(), 104);
    const TableSnapshot before = snapshot(h);
    const size_t records = undos(h).undoArr.size();
    const size_t dealSounds = plays(h, sounds(h).Shuffle, "shuffle2").size();
    pressStock(h);
    ASSERT_TRUE(settle(h));
    expectSameTable(snapshot(h), before, "after the press on the spent stock");
    EXPECT_EQ(undos(h).undoArr.size(), records);
    EXPECT_EQ(plays(h, sounds(h).Shuffle, "shuffle2").size(), dealSounds);
    EXPECT_TRUE(table(h).can_deal);
}

// Until the opening deal has turned its cards over, the stock (waiting at the bottom centre)
// does not deal.
TEST(StockDeal, NotBeforeTheOpeningDealHasSettled) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    h.advance(0.8f);
    Poker* picture = shownStockPicture(h);
    ASSERT_NE(picture, nullptr);
    h.tap(h.cardWorld(picture));
    h.advance(0.1f);
    EXPECT_EQ(table(h).deal_num(), 54);
    EXPECT_EQ(columnSize(h, 0), 6);
    EXPECT_TRUE(undos(h).undoArr.empty());
    EXPECT_TRUE(plays(h, sounds(h).Shuffle, "shuffle2").empty());
    ASSERT_TRUE(settle(h));
    pressStock(h);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).deal_num(), 64);
}

// Counters that disagree with the stock (the loader refuses such a file) can show a stock
// picture when the whole deck is out: a press on it must deal nothing rather than read past the
// deck.
TEST(StockDeal, PressOnAStockWithNoCardsLeftDealsNothing) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    for (int d = 0; d < 5; ++d) {
        pressStock(h);
        ASSERT_TRUE(settle(h));
    }
    ASSERT_EQ(table(h).deal_num(), 104);
    h.goToBackground();
    const std::filesystem::path file = h.dataDir() / "Save.json";
    nlohmann::json save = nlohmann::json::parse(*h.storage().readText(file));
    save["DealsCount"] = 1;
    save["deal_limit_num"] = 1;
    ASSERT_TRUE(h.storage().writeAtomic(file, save.dump()));
    EXPECT_FALSE(h.game().saveSystem->canLoadGame()) << "a stock out of step with its counters";
    // The deal itself never reads past the deck, whatever the stock shows.
    table(h).backArr.back()->node().setActive(true);
    ASSERT_TRUE(table(h).can_deal);
    Poker* picture = shownStockPicture(h);
    ASSERT_NE(picture, nullptr);
    std::vector<int> sizes;
    for (int c = 0; c < 10; ++c) sizes.push_back(columnSize(h, c));
    const size_t lent = pool(h).pokerInUseList.size();
    const size_t records = undos(h).undoArr.size();
    h.tap(h.cardWorld(picture));
    ASSERT_TRUE(settle(h));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(columnSize(h, c), sizes[size_t(c)]) << "column " << c;
    EXPECT_EQ(undos(h).undoArr.size(), records);
    EXPECT_EQ(pool(h).pokerInUseList.size(), lent);
    EXPECT_EQ(table(h).deal_num(), 104);
}

// A player who moves the last column's new card on before it even leaves the stock (it joins
// its column at once) leaves a face-up card there: the deal must still end and dealing return.
TEST(StockDeal, EndsWhenTheLastColumnsCardWasMovedBeforeItLeft) {
    GameHarness h;
    DeckBuilder d(1);
    d.top(9, kSpade, 8).put(stockPosition(0, 0), kSpade, 9).put(stockPosition(0, 9), kSpade, 7);
    h.dealDeck(d.build());
    pressStock(h);
    // Column 9 now ends 8, 7 and column 0 a 9, both new cards still in the stock's picture:
    // lift the 8 and the 7 onto the 9.
    const int before = columnSize(h, 0);
    moveRun(h, 9, columnSize(h, 9) - 2, 0, 1);
    ASSERT_EQ(columnSize(h, 0), before + 2);
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(table(h).can_deal);
    EXPECT_TRUE(undos(h).can_undo);
}

// The deal's time line: the tenth card leaves at 0.18 s (a picture goes), lands at 0.33 s (the
// deal sound stops), the ten turn over by 0.53 s, and only then may the next deal start.
TEST(StockDeal, DealsOnItsTimeLine) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build());
    GameController& gc = table(h);
    SoundManager& sm = sounds(h);
    pressStock(h);
    const Stopwatch w = Stopwatch::framesAgo(h, 2);  // the tap pressed a frame before it let go
    EXPECT_FALSE(gc.can_deal);
    EXPECT_FALSE(undos(h).can_undo);
    EXPECT_EQ(gc.deal_num(), 64) << "the cards join their columns at once";
    EXPECT_TRUE(sm.Shuffle->isPlaying());
    EXPECT_EQ(sm.Shuffle->clip(), sm.shuffle2);
    EXPECT_TRUE(sm.Shuffle->loop());
    const Poker* tenth = h.column(9)->getLastPoker();
    EXPECT_FALSE(tenth->node().activeSelf());
    EXPECT_NEAR(secondsUntil(h, w, [&] { return tenth->node().activeSelf(); }), 0.18f, kTwoFrames);
    EXPECT_EQ(gc.deal_limit_num(), 4);
    EXPECT_FALSE(gc.backArr[0]->node().activeSelf());

    // A second press during the deal is refused.
    pressStock(h);
    EXPECT_EQ(gc.deal_num(), 64);

    EXPECT_NEAR(secondsUntil(h, w, [&] { return !sm.Shuffle->isPlaying(); }), 0.33f, kTwoFrames);
    EXPECT_EQ(tenth->scaleType, "open");
    EXPECT_FALSE(gc.can_deal);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return gc.can_deal; }), 0.53f, kTwoFrames);
    EXPECT_TRUE(undos(h).can_undo);
    EXPECT_TRUE(tenth->isOpen);
    EXPECT_EQ(undos(h).undoArr.size(), 1u);
}

// Only the stock is locked while a deal flies: a run may be taken along with a card still flying
// to it. Moving the card that flies to column 9 (after it has left the stock, before it lands)
// must not keep the deal from turning over and finishing.
TEST(StockDeal, FinishesWhenTheCardFlyingToTheLastColumnIsMovedOnTheWay) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1)
                   .top(9, kSpade, 8)
                   .put(stockPosition(0, 9), kSpade, 7)
                   .put(stockPosition(0, 8), kSpade, 9)
                   .build());
    GameController& gc = table(h);
    pressStock(h);
    const int eight = columnSize(h, 9) - 2;
    ASSERT_EQ(cardAt(h, 9, eight)->num, 8);
    Poker* seven = h.column(9)->getLastPoker();
    ASSERT_GE(framesUntil(h, [&] { return seven->node().activeSelf(); }), 0);
    ASSERT_EQ(gc.deal_limit_num(), 4) << "the seven left the stock as the deal's tenth card";
    moveRun(h, 9, eight, 8, 2);
    ASSERT_EQ(h.column(8)->getLastPoker(), seven)
        << "the eight and the flying seven were not moved";
    ASSERT_TRUE(sounds(h).Shuffle->isPlaying()) << "the cards landed before the drop";
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(gc.can_deal) << "the deal never finished";
    EXPECT_TRUE(undos(h).can_undo);
    EXPECT_EQ(gc.deal_num(), 64);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(h.column(c)->getLastPoker()->isOpen) << "column " << c;
    // And the stock deals again.
    pressStock(h);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(gc.deal_num(), 74);
}

// A card dropped onto a dealt card that has not landed yet covers it; the dealt card turns up
// all the same, and the game reads back from its file.
TEST(StockDeal, ADealtCardCoveredBeforeItLandsTurnsUpAllTheSame) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1)
                   .top(5, kSpade, 8)
                   .put(stockPosition(0, 5), kSpade, 7)
                   .put(stockPosition(0, 2), kSpade, 9)
                   .build());
    pressStock(h);
    Poker* nine = h.column(2)->getLastPoker();
    ASSERT_EQ(nine->num, 9);
    // The eight with the seven flying onto it.
    const int below = columnSize(h, 2);
    moveRun(h, 5, columnSize(h, 5) - 2, 2, 1);
    ASSERT_EQ(columnSize(h, 2), below + 2) << "the eight was not dropped on the nine";
    ASSERT_FALSE(nine->isOpen) << "the nine landed before the drop";
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(nine->isOpen);
    EXPECT_TRUE(h.game().saveSystem->capture().isConsistent());
}

// A player who presses the stock again and again from the moment the opening lets them: each
// deal waits for the one before to land and turn up, whatever arms of the opening fire late.
TEST(StockDeal, PressesAsFastAsAllowedDealOneAfterTheOther) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    int presses = 0;
    for (int frame = 0; frame < 600 && table(h).deal_num() < 104; ++frame) {
        if (table(h).can_deal) {
            pressStock(h);
            ++presses;
        } else {
            h.step();
        }
    }
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).deal_num(), 104);
    for (int c = 0; c < 10; ++c) {
        bool up = false;
        for (const Poker* p : h.column(c)->pokerArr) {
            EXPECT_FALSE(up && !p->isOpen)
                << "a face-down card lies on a face-up one in column " << c;
            up = up || p->isOpen;
        }
    }
    EXPECT_TRUE(h.game().saveSystem->capture().isConsistent());
    EXPECT_GE(presses, 5);
}

TEST(StockDeal, DealsOntoAnEmptyColumnAtItsTop) {
    GameHarness h;
    h.dealDeck(emptyColumnDeck().build());
    ASSERT_NO_FATAL_FAILURE(emptyColumnFour(h));
    pressStock(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(columnSize(h, 4), 1);
    const Poker* p = h.column(4)->getLastPoker();
    EXPECT_TRUE(near(p->node().localPosition(), {0.f, 0.f, 0.f}));
    EXPECT_EQ(p->cardTexture->sortingOrder(), 100);
    EXPECT_TRUE(p->isOpen);
    EXPECT_EQ(table(h).deal_num(), 64);
}

}  // namespace
}  // namespace tf
