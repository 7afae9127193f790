#include <gtest/gtest.h>

#include <string>

#include "platform/render/particle_system.h"
#include "state/timer.h"
#include "state/win_window.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// The whole game, played by a plain player through the pointer: every action settles, the
// score always agrees with moves and completed runs, no card is lost or made, and the eighth
// run celebrates the win.
TEST(WholeGame, APlainPlayerWinsAOneSuitDealThroughThePointer) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    GameController& gc = table(h);
    GameManager& gm = state(h);
    const size_t nodes = h.scene().nodeCount();
    const int made = pool(h).cardsMade();
    int moves = 0;
    int deals = 0;
    for (int action = 0; action < 200 && gc.completedCount < 8; ++action) {
        SCOPED_TRACE("action " + std::to_string(action));
        const bool isMove = greedyMove(h).has_value();
        ASSERT_TRUE(playGreedyStep(h)) << "the player is stuck";
        (isMove ? moves : deals) += 1;
        EXPECT_EQ(gm.currentMoves, moves);
        EXPECT_EQ(gm.currentScore, 500 - moves + 100 * gc.completedCount);
        EXPECT_EQ(gm.Scorelist.back(), gm.currentScore);
        EXPECT_EQ(gm.Moveslist.back(), gm.currentMoves);
        EXPECT_EQ(undos(h).completeBigK_array.size(), size_t(gc.completedCount));
        int onTable = 0;
        for (int c = 0; c < 10; ++c) onTable += columnSize(h, c);
        ASSERT_EQ(onTable + 13 * gc.completedCount + (104 - gc.deal_num()), 104)
            << "cards lost or doubled";
        if (gc.completedCount < 8) {
            ASSERT_FALSE(h.game().winWindow->node().activeSelf());
        }
    }
    ASSERT_EQ(gc.completedCount, 8);
    EXPECT_EQ(moves, 106);
    EXPECT_EQ(deals, 5);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(columnSize(h, c), 0) << "column " << c;
    EXPECT_EQ(shownStockPicture(h), nullptr);

    // The eight Kings lie on the pile, each run 0.24 card units below the one before.
    const pf::Vec3 pile = gc.completeGlow->position();
    for (size_t i = 0; i < undos(h).completeBigK_array.size(); ++i) {
        const Poker* k = undos(h).completeBigK_array[i];
        EXPECT_EQ(k->num, 13);
        EXPECT_TRUE(k->isOpen);
        EXPECT_TRUE(near(h.cardWorld(k),
                         {pile.x, pile.y - 0.24f * static_cast<float>(i) * cardScale(h), 0.f}))
            << "run " << i;
    }

    // The win: fireworks at once, the panel three seconds later.
    WinWindow& win = *h.game().winWindow;
    EXPECT_TRUE(win.node().activeSelf());
    EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "FireWorks").size(), 1u);
    EXPECT_TRUE(win.winVfx->node().activeSelf());
    EXPECT_FALSE(gm.GameWin);
    const size_t popups = oneShots(h, sounds(h).sfxGame, "PopupIn").size();
    h.advance(3.1f);
    EXPECT_TRUE(gm.GameWin);
    EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "PopupIn").size(), popups + 1);
    EXPECT_TRUE(win.Window->activeSelf());
    EXPECT_FALSE(h.game().timer->timerOn);
    EXPECT_EQ(gm.currentScore, 500 - 106 + 800);
    EXPECT_EQ(gm.scoreTxt->text(), "Score : 1,194");
    EXPECT_EQ(win.YourScore->text(), "1194");
    EXPECT_EQ(win.YourMoves->text(), "106");

    EXPECT_EQ(h.scene().nodeCount(), nodes) << "cards come from the pool only";
    EXPECT_EQ(pool(h).cardsMade(), made);
}

}  // namespace
}  // namespace tf
