#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/node.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"
#include "table/sound_manager.h"
#include "tests/support/deck_builder.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using tabletest::shown;

constexpr float kEps = 1e-4f;

struct LayoutCase {
    int w, h;
    float baseX, gameWid, scale, cardHei, gap;
    float col0X, col9X, rowY;  // column homes, local to the table
    float stockX, stockY;      // resting place of the stock, picture 0
    float pileX, pileY;        // completed-pile marker
    bool tall;                 // the columns across the whole width, stock and pile below
};

class TableLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TableLayout, FitsTenColumnsStockAndPileToTheScreen) {
    const LayoutCase c = GetParam();
    GameHarness h(tabletest::screenOf(c.w, c.h));
    h.newGame();
    GameController* gc = h.game().gameController;

    EXPECT_NEAR(GameController::baseX, c.baseX, kEps);
    EXPECT_NEAR(GameController::baseY, -3.75f, kEps);
    EXPECT_NEAR(GameController::game_wid, c.gameWid, kEps);
    EXPECT_NEAR(gc->card_scale, c.scale, kEps);
    EXPECT_NEAR(GameController::card_wid, c.scale, kEps);
    EXPECT_NEAR(GameController::card_hei, c.cardHei, kEps);
    EXPECT_NEAR(gc->gap, c.gap, kEps);

    // The table's origin is the screen's bottom-left corner.
    const pf::Vec3 corner = h.game().camera->screenToWorldPoint({0.f, 0.f, 0.f});
    EXPECT_NEAR(corner.x, c.baseX, kEps);
    EXPECT_NEAR(corner.y, -3.75f, kEps);
    EXPECT_NEAR(gc->node().position().x, c.baseX, kEps);
    EXPECT_NEAR(gc->node().position().y, -3.75f, kEps);
    EXPECT_NEAR(gc->backCardsContainer->position().x, c.baseX, kEps);
    EXPECT_NEAR(gc->backCardsContainer->position().y, -3.75f, kEps);

    ASSERT_EQ(gc->groupObjectArr.size(), 10u);
    const float pitch = (c.col9X - c.col0X) / 9.f;
    EXPECT_NEAR(pitch, c.scale + c.gap, kEps);
    for (int i = 0; i < 10; ++i) {
        Group* g = h.column(i);
        EXPECT_EQ(g->row, i);
        EXPECT_EQ(g->node().name(), "group_" + std::to_string(i));
        const pf::Vec3 lp = g->node().localPosition();
        EXPECT_NEAR(lp.x, c.col0X + pitch * static_cast<float>(i), kEps) << "column " << i;
        EXPECT_NEAR(lp.y, c.rowY, kEps) << "column " << i;
        EXPECT_EQ(g->stayPos, lp);
        EXPECT_NEAR(g->empty_glow->localScale().x, c.scale, kEps);
    }
    const float leftMargin = c.col0X - c.scale * 0.5f;
    const float rightMargin = GameController::game_wid - (c.col9X + c.scale * 0.5f);
    const pf::Vec3 pile = gc->completeGlow->localPosition();
    EXPECT_NEAR(pile.x, c.pileX, 1e-3f);
    EXPECT_NEAR(pile.y, c.pileY, kEps);
    if (c.tall) {
        // The columns in the middle of the screen, the stock under the last, the pile under
        // the first.
        EXPECT_NEAR(leftMargin, rightMargin, kEps);
        EXPECT_NEAR(c.stockX, c.col9X, kEps);
        EXPECT_NEAR(c.pileX, c.col0X, kEps);
    } else {
        // Right margin of at least one and a half cards, where the stock and the pile sit.
        EXPECT_GE(rightMargin, 1.5f * c.scale - kEps);
        EXPECT_NEAR(pile.x, c.stockX, kEps) << "over the stock";
        EXPECT_NEAR(pile.y, c.rowY, kEps) << "level with the top card row";
    }
    EXPECT_NEAR(gc->completeGlow->localScale().x, c.scale, kEps);

    EXPECT_NEAR(gc->back_pos_stay_x, c.stockX, kEps);
    EXPECT_NEAR(gc->back_pos_stay_y, c.stockY, kEps);
    ASSERT_EQ(gc->backArr.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const pf::Vec3 lp = gc->backArr[size_t(i)]->node().localPosition();
        EXPECT_NEAR(lp.x, c.stockX, kEps) << "stock picture " << i;
        EXPECT_NEAR(lp.y, c.stockY + 0.2f * static_cast<float>(i) * c.scale, kEps)
            << "stock picture " << i;
    }

    // A card covers card_wid x card_hei on the table, and its artwork is painted at the size it
    // is drawn (one texel per screen pixel, give or take rounding).
    const Poker* top = h.column(0)->getLastPoker();
    const pf::Rect b = top->cardTexture->bounds();
    EXPECT_NEAR(b.w, c.scale, 0.01f);
    EXPECT_NEAR(b.h, c.cardHei, 0.01f);
    const float pixelsPerUnit = static_cast<float>(c.h) / 7.5f;
    EXPECT_NEAR(static_cast<float>(shown(top)->width()), c.scale * pixelsPerUnit, 2.f);

    // The background fills the screen exactly.
    const pf::Rect bg = gc->Bg->bounds();
    EXPECT_NEAR(bg.x, c.baseX, 1e-3f);
    EXPECT_NEAR(bg.y, -3.75f, 1e-3f);
    EXPECT_NEAR(bg.w, c.gameWid, 1e-3f);
    EXPECT_NEAR(bg.h, 7.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TableLayout,
    ::testing::Values(
        // Tall: larger cards across the whole width than beside a margin (0.28, 0.21, 0.40).
        LayoutCase{1080, 1920, -2.109375f, 4.21875f, 0.34f, 0.51f, 0.05f, 0.354375f, 3.864375f,
                   6.89625f, 3.864375f, 0.94125f, 0.354375f, 1.43085f, true},
        LayoutCase{1080, 2400, -1.6875f, 3.375f, 0.27f, 0.405f, 0.04f, 0.2925f, 3.0825f, 7.0185f,
                   3.0825f, 0.7515f, 0.2925f, 1.1403f, true},
        LayoutCase{1536, 2048, -2.8125f, 5.625f, 0.46f, 0.69f, 0.07f, 0.4275f, 5.1975f, 6.69f,
                   5.1975f, 1.26f, 0.4275f, 1.9224f, true},
        // Wider than ten of the largest cards need: the gaps grow, and on a very wide screen
        // the columns, the stock and the pile stand together in the middle.
        LayoutCase{1920, 1080, -6.6666667f, 13.333333f, 1.f, 1.5f, 0.1673333f, 0.66f, 11.166f,
                   6.13f, 12.673333f, 1.97f, 12.673333f, 6.13f, false},
        LayoutCase{1900, 450, -15.833333f, 31.666667f, 1.f, 1.5f, 1.f, 5.6633333f, 23.663333f,
                   6.13f, 26.003333f, 1.97f, 26.003333f, 6.13f, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) {
        return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
    });

TEST(TableStartUp, ArmsTheTableButDealsNothing) {
    GameHarness h;
    h.advance(0.5f);
    GameController* gc = h.game().gameController;
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(h.column(c)->pokerArr.empty()) << "column " << c;
    EXPECT_TRUE(gc->backArr.empty());
    EXPECT_TRUE(gc->cardsCreatedArr.empty());
    EXPECT_FALSE(gc->canRestartGame);
    EXPECT_TRUE(SoundManager::startMusic);
    // The table's touch target waits for the first game, above the dock (and its shadow: 0.675
    // table units on this tall screen).
    EXPECT_FALSE(gc->bgBoxCollider->enabled());
    EXPECT_NEAR(gc->bgBoxCollider->center().x, 0.f, kEps);
    EXPECT_NEAR(gc->bgBoxCollider->center().y, 0.675f, kEps);
    ASSERT_TRUE(tabletest::newGameWindowButton(h, "RandomShuffle"));
    EXPECT_TRUE(gc->bgBoxCollider->enabled());
}

TEST(TableStartUp, NewGameIconPulses) {
    GameHarness h;
    pf::Node* icon = h.game().gameManager->DockIcons.at(0);
    EXPECT_NE(h.game().gameManager->newGameIconTween, pf::Tween{});
    float low = 10.f;
    float high = 0.f;
    for (int i = 0; i < 150; ++i) {  // two and a half seconds
        h.step();
        low = std::min(low, icon->localScale().x);
        high = std::max(high, icon->localScale().x);
    }
    EXPECT_NEAR(high, 1.2f, 0.01f);
    EXPECT_NEAR(low, 1.f, 0.01f);
    // Still going: out at 2.5 s, back in at 3 s.
    EXPECT_NEAR(icon->localScale().x, 1.2f, 0.02f);
    h.advance(0.5f);
    EXPECT_NEAR(icon->localScale().x, 1.f, 0.02f);
}

TEST(TableLayout, NarrowScreenKeepsAMinimumCardSize) {
    GameHarness h(tabletest::screenOf(300, 1920));
    h.newGame();
    GameController* gc = h.game().gameController;
    const float minimum = static_cast<float>(GameController::kMinCardSize) / 100.f;
    EXPECT_GT(minimum, 0.f);
    EXPECT_NEAR(gc->card_scale, minimum, kEps);
    EXPECT_NEAR(GameController::card_wid, minimum, kEps);
    EXPECT_NEAR(GameController::card_hei, 1.5f * minimum, kEps);
    EXPECT_GE(gc->gap, 0.08f - kEps);
    // Columns stay apart: no two share a place and no card overlaps its neighbour.
    for (int i = 1; i < 10; ++i) {
        const float dx =
            h.column(i)->node().localPosition().x - h.column(i - 1)->node().localPosition().x;
        EXPECT_GE(dx, GameController::card_wid) << "columns " << i - 1 << " and " << i;
    }
    // The deal still lays out real cards.
    int faceUp = 0;
    for (int i = 0; i < 10; ++i) {
        for (const Poker* p : h.column(i)->pokerArr) {
            EXPECT_GT(p->node().lossyScale().x, 0.f);
            faceUp += p->isOpen ? 1 : 0;
        }
    }
    EXPECT_EQ(faceUp, 10);
}

TEST(TableLayout, FitNeverShrinksCardsBelowTheMinimum) {
    struct Screen {
        float w, h;
    };
    for (const Screen s :
         {Screen{1, 1920}, Screen{100, 1920}, Screen{200, 1920}, Screen{300, 1920}}) {
        const GameController::Fit f = GameController::fitCards(s.w, s.h);
        EXPECT_EQ(f.size, GameController::kMinCardSize) << s.w << " x " << s.h;
        EXPECT_GE(f.gap, 8) << s.w << " x " << s.h;
    }
}

// Stored appearance indices come from a file the game does not trust: one that names no
// artwork shows the first background, back or face style.
struct StoredLook {
    const char* key;
    int stored;
    int expected;
    const char* label;
};

class StoredLooks : public ::testing::TestWithParam<StoredLook> {};

TEST_P(StoredLooks, IndexOutOfRangeFallsBackToTheFirstEntry) {
    const StoredLook c = GetParam();
    tabletest::DataFolder dir;
    tabletest::storeReturningRun(dir.path(), {{c.key, c.stored}});
    GameHarness h(tabletest::dataIn(dir.path()));
    h.newGame();
    GameController* gc = h.game().gameController;
    const std::string key = c.key;
    if (key == "Bg") {
        ASSERT_GT(static_cast<int>(gc->background.size()), c.expected);
        EXPECT_EQ(gc->Bg->sprite(), gc->background[size_t(c.expected)]);
    } else if (key == "CardBg") {
        ASSERT_GT(static_cast<int>(gc->cardBack.size()), c.expected);
        const pf::Sprite* back = gc->cardBack[size_t(c.expected)];
        EXPECT_EQ(gc->cardBackId, c.expected);
        EXPECT_EQ(GarbageManager::THIS->currentCardBack, back);
        EXPECT_EQ(shown(h.column(0)->pokerArr.front()), back);
        EXPECT_EQ(shown(gc->backArr.back()), back);
        EXPECT_EQ(shown(GarbageManager::THIS->pokerAvaibleList.front()), back);
    } else {
        ASSERT_GT(static_cast<int>(gc->Sc.front().Cards.size()), c.expected);
        EXPECT_EQ(gc->cardStyleId, c.expected);
        const Poker* top = h.column(3)->getLastPoker();
        EXPECT_EQ(shown(top), tabletest::faceIn(gc, c.expected, top->_type, top->num));
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, StoredLooks,
                         ::testing::Values(StoredLook{"Bg", 2, 2, "InRange"},
                                           StoredLook{"Bg", -1, 0, "Negative"},
                                           StoredLook{"Bg", 1000, 0, "TooLarge"},
                                           StoredLook{"Bg", INT_MIN, 0, "Lowest"},
                                           StoredLook{"CardBg", 3, 3, "InRange"},
                                           StoredLook{"CardBg", -1, 0, "Negative"},
                                           StoredLook{"CardBg", 1000, 0, "TooLarge"},
                                           StoredLook{"CardBg", INT_MAX, 0, "Highest"},
                                           StoredLook{"CardStyle", 2, 2, "InRange"},
                                           StoredLook{"CardStyle", -7, 0, "Negative"},
                                           StoredLook{"CardStyle", 1000, 0, "TooLarge"},
                                           StoredLook{"CardStyle", INT_MIN, 0, "Lowest"}),
                         [](const ::testing::TestParamInfo<StoredLook>& i) {
                             return std::string(i.param.key) + i.param.label;
                         });

TEST(CardLooks, ChangingTheBackRepaintsEveryBackButNotTheFaces) {
    GameHarness h;
    h.newGame();
    GameController* gc = h.game().gameController;
    ASSERT_GE(gc->cardBack.size(), 6u);
    const pf::Sprite* back = gc->cardBack[4];
    // What the back picker does.
    gc->cardBackId = 4;
    gc->setCardBack(4);
    for (int c = 0; c < 10; ++c) {
        for (const Poker* p : h.column(c)->pokerArr) {
            if (p->isOpen) {
                EXPECT_EQ(shown(p), p->Ts) << "column " << c;
            } else {
                EXPECT_EQ(shown(p), back) << "column " << c;
            }
        }
    }
    for (const Poker* p : gc->backArr) EXPECT_EQ(shown(p), back);
    for (const Poker* p : GarbageManager::THIS->pokerAvaibleList) EXPECT_EQ(shown(p), back);
}

TEST(CardLooks, ChangingTheFaceStyleTurnsFaceUpCardsAtOnceAndOthersWhenOpened) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    GameController* gc = h.game().gameController;
    ASSERT_GE(gc->Sc.front().Cards.size(), 3u);
    // A card given back to the pool (as the cards of a removed run are) is still listed by the
    // table; it has no rank and is skipped.
    Poker* idle = tabletest::lendCard(h, {kSpade, 5, true});
    GarbageManager::THIS->DestroyCard(idle);
    ASSERT_EQ(idle->num, 0);
    const pf::Sprite* idleShows = shown(idle);

    gc->changeCardFace(2);
    EXPECT_EQ(gc->cardStyleId, 2);
    EXPECT_EQ(shown(idle), idleShows);
    for (int c = 0; c < 10; ++c) {
        for (const Poker* p : h.column(c)->pokerArr) {
            if (p->isOpen) {
                EXPECT_EQ(shown(p), tabletest::faceIn(gc, 2, p->_type, p->num)) << "column " << c;
            } else {
                EXPECT_EQ(shown(p), gc->cardBack[0]) << "column " << c;
            }
        }
    }
    // The card a move uncovers opens in the new style.
    Poker* under = h.column(0)->pokerArr[4];
    h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(h.column(1)->getLastPoker()));
    h.advance(0.3f);
    ASSERT_TRUE(under->isOpen);
    EXPECT_EQ(shown(under), tabletest::faceIn(gc, 2, under->_type, under->num));
}

}  // namespace
}  // namespace tf
