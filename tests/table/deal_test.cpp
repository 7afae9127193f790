/*
 * Checks the opening layout and one legal drag on a real game scene run by the harness. The first
 * test reads the table straight after a new game; the second deals a prepared deck, drags a card
 * by pointer and then checks the columns, score, move count and undo entry.
 */
#include <gtest/gtest.h>

#include "assist/undo_manager.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

TEST(NewDeal, LaysOutSixAndFiveWithTenFaceUp) {
    GameHarness h;
    h.newGame();
    GameController* gc = h.game().gameController;
    int faceUp = 0;
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        // Four columns of six and six of five make 24 + 30 = 54 cards, which is the deal_num
        // expected below.
        EXPECT_EQ(g->pokerArr.size(), c < 4 ? 6u : 5u) << "column " << c;
        for (size_t k = 0; k < g->pokerArr.size(); ++k) {
            Poker* p = g->pokerArr[k];
            EXPECT_EQ(p->isOpen, k + 1 == g->pokerArr.size());
            faceUp += p->isOpen ? 1 : 0;
        }
    }
    EXPECT_EQ(faceUp, 10);
    EXPECT_EQ(gc->deal_num, 54);
    EXPECT_EQ(gc->deal_limit_num, 5);
    EXPECT_TRUE(gc->can_deal);
    EXPECT_TRUE(h.game().gameManager->GameStarted);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST(DragAndDrop, LegalDropMovesTheRunAndScores) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    Poker* eight = h.column(0)->getLastPoker();
    const pf::Vec3 from = h.cardWorld(eight);
    // The release point is slightly below the nine's centre, still aimed at column 1.
    const pf::Vec3 to = h.cardWorld(h.column(1)->getLastPoker()) + pf::Vec3{0.f, -0.1f, 0.f};
    h.drag(from, to);
    EXPECT_EQ(h.column(1)->getLastPoker(), eight);
    EXPECT_EQ(h.column(0)->pokerArr.size(), 5u);
    EXPECT_EQ(h.game().gameManager->currentScore, 499);
    EXPECT_EQ(h.game().gameManager->currentMoves, 1);
    ASSERT_EQ(h.game().undoManager->undoArr.size(), 1u);
    EXPECT_TRUE(h.game().undoManager->undoArr.back().hasOpen);
    // The undo entry already records the uncovered card's turn; its open state is checked only
    // after these 0.3 seconds.
    h.advance(0.3f);
    EXPECT_TRUE(h.column(0)->getLastPoker()->isOpen);
}

}  // namespace
}  // namespace tf
