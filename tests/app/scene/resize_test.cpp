#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assist/solution_finder.h"
#include "model/position.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "shell/settings_manager.h"
#include "state/save_system.h"
#include "state/statistics_window.h"
#include "table/table_layout.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"
#include "tests/support/scene_position.h"

namespace tf {
namespace {

using namespace play;

// Every card lies where its column lays it and at the table's size, the columns and the stock
// where the layout of this screen puts them.
void expectLaidOutFor(GameHarness& h, const std::string& when) {
    SCOPED_TRACE(when);
    GameController& gc = table(h);
    const TableLayout::Geometry geo =
        TableLayout::geometry(h.ctx().screenSize.x, h.ctx().screenSize.y);
    ASSERT_FLOAT_EQ(gc.card_scale, float(geo.fit.size) / 100.f);
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        EXPECT_NEAR(g->node().localPosition().x, geo.columnX(c), 1e-4f) << "column " << c;
        std::vector<pf::Vec3> at;
        for (Poker* p : g->pokerArr) {
            at.push_back(p->node().position());
            EXPECT_FLOAT_EQ(p->node().localScale().y, gc.card_scale) << "column " << c;
        }
        g->restore();  // at rest, laying the column out again moves nothing
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_TRUE(near(g->pokerArr[i]->node().position(), at[i])) << c << "/" << i;
    }
    for (size_t i = 0; i < gc.backArr.size(); ++i) {
        const pf::Vec3 lp = gc.backArr[i]->node().localPosition();
        EXPECT_NEAR(lp.x, gc.back_pos_stay_x, 1e-4f) << "stock picture " << i;
    }
    // The whole table shows: the stock inside the screen, the last column left of it (or, on
    // a tall screen, over it).
    const pf::Vec2 stock = h.worldToScreen(gc.backArr.front()->node().position());
    EXPECT_GT(stock.x, 0.f);
    EXPECT_LT(stock.x, h.ctx().screenSize.x);
    const float column9 = h.worldToScreen(h.column(9)->node().position()).x;
    if (geo.tall) {
        EXPECT_NEAR(column9, stock.x, 0.5f);
    } else {
        EXPECT_LT(column9, stock.x);
    }
    // The solver's button stands by the stock, inside the screen.
    EXPECT_TRUE(solverByTheStock(h));
}

// Portrait to landscape and back in the middle of a game: the table is laid out again for each
// shape, the game goes on as the model says, and the buttons still answer.
TEST(Resize, PortraitToLandscapeAndBackMidGameAndPlayGoesOn) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(playGreedyStep(h));
    const model::Position before = ScenePosition::of(table(h));
    const float portraitScale = cardScale(h);
    h.resize(1920, 1080);
    EXPECT_EQ(ScenePosition::of(table(h)), before) << "the game is the same game";
    EXPECT_GT(cardScale(h), 2.5f * portraitScale) << "landscape cards are much larger";
    expectLaidOutFor(h, "landscape");
    EXPECT_FLOAT_EQ(h.game().canvas->size().y, 1920.f);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(playGreedyStep(h)) << "landscape action " << i;
    ASSERT_TRUE(h.pressButton("UndoBtn"));
    ASSERT_TRUE(settle(h));
    h.resize(1080, 1920);
    expectLaidOutFor(h, "portrait again");
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(playGreedyStep(h)) << "portrait action " << i;
    // A narrow window: a taller canvas, the dock and the windows fit it.
    h.resize(600, 1200);
    expectLaidOutFor(h, "narrow");
    ASSERT_TRUE(h.pressButton("StatisticsBtn"));
    h.advance(0.4f);
    const pf::Rect panel = h.game().gameManager->statisticsWindow->Popup->node().worldRect();
    EXPECT_GE(panel.y, 0.f);
    EXPECT_LE(panel.y + panel.h, 1200.f);
    ASSERT_TRUE(h.pressButton("StatisticsClose"));
    h.advance(0.4f);
    EXPECT_LT(h.game().gameManager->statisticsWindow->Popup->node().worldRect().y + panel.h, 0.f)
        << "back below the screen";
    winTheGame(h);
    EXPECT_TRUE(table(h).gameWon());
}

// Cards on their way keep going and those in the hand stay in the hand; once they have landed,
// everything lies in the new layout.
TEST(Resize, CardsOnTheirWayOrInTheHandKeepTheirPlaceThenLieDownInTheNewLayout) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    pressStock(h);
    Poker* flying = h.column(0)->getLastPoker();  // the first to leave, already on its way
    h.resize(1280, 800);
    // Still on its way: not jumped to its new place.
    const pf::Vec3 onItsWay = h.cardWorld(flying);
    h.step();
    EXPECT_FALSE(near(h.cardWorld(flying), onItsWay));
    EXPECT_FALSE(flying->isOpen);
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(flying->isOpen);
    expectLaidOutFor(h, "after the deal landed");

    // In the hand: held at the same point of the card before and after.
    const int from = movableStart(h, 0) >= 0 ? 0 : 1;
    Poker* card = cardAt(h, from, movableStart(h, from));
    const pf::Vec3 at = grip(h, card);
    h.pointerDown(at);
    const pf::Vec2 screen = h.worldToScreen(at) + pf::Vec2{40.f, -60.f};
    h.pointerMoveScreen(screen);
    auto heldAt = [&] {
        const pf::Vec3 p = h.game().camera->screenToWorldPoint({screen.x, screen.y, 0.f});
        const pf::Vec3 c = h.cardWorld(card);
        return pf::Vec3{p.x - c.x, p.y - c.y, 0.f} * (1.f / cardScale(h));
    };
    const pf::Vec3 before = heldAt();
    h.resize(1080, 1920);
    h.pointerMoveScreen(screen);
    ASSERT_TRUE(state(h).isDrag);
    EXPECT_TRUE(near(heldAt(), before, 1e-3f)) << "held elsewhere";
    EXPECT_FLOAT_EQ(card->node().localScale().x, cardScale(h));
    EXPECT_TRUE(table(h).handShadow->node().activeInHierarchy());
    h.pointerUpScreen(screen);
    ASSERT_TRUE(settle(h));
    expectLaidOutFor(h, "after the drop");
}

// The places written in a saved game belong to the window it was written in: resumed in a window
// of another shape, the game is laid out for that one, its pile of completed runs too.
TEST(Resize, AGameSavedInOneShapeResumesLaidOutForAnother) {
    files::TempDir dir;
    {
        GameHarness h({.width = 1920, .height = 1080, .dataDir = dir.path()});
        h.dealDeck(spadeDeck(kWinningDeal));
        for (int i = 0; i < 200 && table(h).completedCount < 2; ++i) ASSERT_TRUE(playGreedyStep(h));
        ASSERT_EQ(table(h).completedCount, 2);
        h.goToBackground();
    }
    GameHarness h({.dataDir = dir.path()});
    openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    ASSERT_TRUE(state(h).GameStarted);
    expectLaidOutFor(h, "resumed");
    const auto& pile = h.game().saveSystem->completedPokerList;
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(pile[size_t(i)]->localPosition().y,
                    -GameController::back_next_dis_normal * 0.5f * float(i) * cardScale(h), 1e-4f)
            << "run " << i;
    }
}

}  // namespace
}  // namespace tf
