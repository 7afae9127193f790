/*
 * Checks how a new game is dealt: the deck's make-up per level, the place of the 54 table cards
 * and the five stock pictures, the timing of the animation, a replay, and stored levels out of
 * range. One rule ties deck and table, deck position i going to column i % 10 at depth i / 10, and
 * two tests use it to find a card. After newGame() the finished table is checked at once, while
 * newGame(false) leaves it to the test to advance through the deal. One further test drops a card
 * and reads the score, the moves and the undo entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "assist/undo_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_driver.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

TEST(NewDeal, LaysOutSixAndFiveWithTenFaceUp) {
    GameHarness h;
    h.newGame();
    GameController* gc = h.game().gameController;
    int faceUp = 0;
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        // Four columns of six and six columns of five make 54 cards.
        EXPECT_EQ(g->pokerArr.size(), c < 4 ? 6u : 5u) << "column " << c;
        for (size_t k = 0; k < g->pokerArr.size(); ++k) {
            Poker* p = g->pokerArr[k];
            EXPECT_EQ(p->isOpen, k + 1 == g->pokerArr.size());
            faceUp += p->isOpen ? 1 : 0;
        }
    }
    EXPECT_EQ(faceUp, 10);
    EXPECT_EQ(gc->deal_num(), 54);
    // Of 104 cards 50 are left after the 54, enough for five deals of one card per column.
    EXPECT_EQ(gc->deal_limit_num(), 5);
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
    // The release point lies 0.1 below the nine's centre, so the drop is taken without an exact
    // hit.
    const pf::Vec3 to = h.cardWorld(h.column(1)->getLastPoker()) + pf::Vec3{0.f, -0.1f, 0.f};
    h.drag(from, to);
    EXPECT_EQ(h.column(1)->getLastPoker(), eight);
    EXPECT_EQ(h.column(0)->pokerArr.size(), 5u);
    EXPECT_EQ(h.game().gameManager->currentScore, 499);
    EXPECT_EQ(h.game().gameManager->currentMoves, 1);
    ASSERT_EQ(h.game().undoManager->undoArr.size(), 1u);
    // The entry notes that this drop uncovers a card, which then turns up within the next 0.3 s.
    EXPECT_TRUE(h.game().undoManager->undoArr.back().hasOpen);
    h.advance(0.3f);
    EXPECT_TRUE(h.column(0)->getLastPoker()->isOpen);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// ---------------------------------------------------------------------------------------------
// The deck of a new game and where its cards go.

struct DeckCase {
    int level;
    // A suit has 13 ranks, so the copies over all suits must add up to 8, since 8 * 13 = 104
    // cards.
    std::map<std::string, int> perSuit;  // copies of every rank per suit
};

class NewDeck : public ::testing::TestWithParam<DeckCase> {};

TEST_P(NewDeck, HoldsTheLevelsSuitsAndIsDealtInOrder) {
    const DeckCase c = GetParam();
    GameHarness h;
    // The level has to be in the store before newGame(), because the deck is built for it.
    h.prefs().setInt("Level", c.level);
    h.newGame();
    GameController* gc = h.game().gameController;
    ASSERT_EQ(gc->cardsInfo.size(), 104u);
    std::map<std::pair<std::string, int>, int> counts;
    for (const CardInfo& ci : gc->cardsInfo) ++counts[{ci.cardType, ci.cardNumb}];
    std::map<std::pair<std::string, int>, int> expected;
    for (const auto& [suit, n] : c.perSuit) {
        for (int r = 1; r <= 13; ++r) expected[{suit, r}] = n;
    }
    // Comparing whole maps also catches a suit or rank that does not belong, not only wrong
    // counts.
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(gc->game.level(), c.level);

    // Deal position i lies in column i % 10 at depth i / 10, and only those 54 are marked used.
    for (int i = 0; i < 104; ++i)
        EXPECT_EQ(gc->cardsInfo[size_t(i)].isUsed, i < 54) << "entry " << i;
    for (int i = 0; i < 54; ++i) {
        // Position 27 lies in column 7 at depth 2, and position 53, the last one, in column 3 at
        // depth 5.
        const Poker* p = h.column(i % 10)->pokerArr[size_t(i / 10)];
        EXPECT_EQ(p->_type, gc->cardsInfo[size_t(i)].cardType) << "position " << i;
        EXPECT_EQ(p->num, gc->cardsInfo[size_t(i)].cardNumb) << "position " << i;
        EXPECT_EQ(p->g_index, i);
        EXPECT_EQ(p->node().name(), "card_" + std::to_string(i));
        EXPECT_TRUE(p->isCharacter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NewDeck,
    ::testing::Values(DeckCase{1, {{"Spade", 8}}}, DeckCase{2, {{"Spade", 4}, {"Heart", 4}}},
                      DeckCase{3, {{"Spade", 2}, {"Heart", 2}, {"Club", 2}, {"Diamond", 2}}}),
    [](const ::testing::TestParamInfo<DeckCase>& i) {
        return "Level" + std::to_string(i.param.level);
    });

TEST(NewDeal, CardsLieAtTheFaceDownStepInDrawOrderUnderFiveStockPictures) {
    GameHarness h;
    h.newGame();
    GameController* gc = h.game().gameController;
    const float s = gc->card_scale;
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        for (size_t j = 0; j < g->pokerArr.size(); ++j) {
            const Poker* p = g->pokerArr[j];
            const pf::Vec3 lp = p->node().localPosition();
            EXPECT_EQ(p->node().parent(), &g->node());
            EXPECT_NEAR(lp.x, 0.f, 1e-4f);
            // The cards above the last one are face down, so the short step of 0.14 applies all
            // the way, also between them and the open last card.
            EXPECT_NEAR(lp.y, -0.14f * s * static_cast<float>(j), 1e-4f) << c << "/" << j;
            EXPECT_NEAR(lp.z, -0.1f * static_cast<float>(j), 1e-4f) << c << "/" << j;
            EXPECT_NEAR(p->node().localScale().x, s, 1e-4f);
            EXPECT_EQ(p->cardTexture->sortingOrder(), 100 + static_cast<int>(j));
            EXPECT_EQ(p->row, c);
            EXPECT_EQ(p->column, static_cast<int>(j));
            EXPECT_TRUE(p->node().activeSelf());
        }
    }
    ASSERT_EQ(gc->backArr.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Poker* p = gc->backArr[i];
        EXPECT_TRUE(p->node().activeSelf()) << "stock picture " << i;
        EXPECT_FALSE(p->isCharacter);
        EXPECT_EQ(p->node().parent(), gc->backCardsContainer);
        // Orders fall from 100 to 96, so the first picture draws over the later ones.
        EXPECT_EQ(p->cardTexture->sortingOrder(), 100 - static_cast<int>(i));
    }
}

// The deal's time line: cards fly one after another, the stock slides to its place once the
// last has landed, the last cards turn up, and the game starts half a second later.
TEST(NewDeal, FollowsItsTimeLine) {
    GameHarness h;
    h.newGame(false);
    GameController* gc = h.game().gameController;
    GameManager* gm = h.game().gameManager;
    pf::AudioSource* shuffle = h.game().soundManager->Shuffle;
    // Cards are in their columns' lists before they are shown, so position 53 can be asked for
    // while it is still inactive.
    auto card = [&](int position) {
        return h.column(position % 10)->pokerArr[size_t(position / 10)];
    };
    auto faceUp = [&] {
        int n = 0;
        for (int c = 0; c < 10; ++c) {
            for (const Poker* p : h.column(c)->pokerArr) n += p->isOpen ? 1 : 0;
        }
        return n;
    };
    auto stockAtCentre = [&] {
        for (const Poker* p : gc->backArr) {
            const pf::Vec3 lp = p->node().localPosition();
            if (std::abs(lp.x - GameController::game_wid * 0.5f) > 1e-4f ||
                std::abs(lp.y - gc->back_pos_stay_y) > 1e-4f)
                return false;
        }
        return true;
    };

    h.advance(0.30f);
    // Cards start 0.02 s apart: position 27 at 27 * 0.02 = 0.54 s and position 53 at 53 * 0.02 =
    // 1.06 s. The checks up to 1.15 s lie on both sides of these two times.
    EXPECT_TRUE(card(0)->node().activeSelf());
    EXPECT_FALSE(card(27)->node().activeSelf());
    EXPECT_TRUE(shuffle->isPlaying());
    EXPECT_TRUE(stockAtCentre());
    h.advance(0.20f);  // 0.50 s
    EXPECT_FALSE(card(27)->node().activeSelf()) << "position 27 starts after 0.54 s";
    h.advance(0.08f);  // 0.58 s
    EXPECT_TRUE(card(27)->node().activeSelf());
    EXPECT_FALSE(card(53)->node().activeSelf());
    h.advance(0.45f);  // 1.03 s
    EXPECT_FALSE(card(53)->node().activeSelf()) << "the last card starts after 1.06 s";
    h.advance(0.12f);  // 1.15 s: the last card in flight
    EXPECT_TRUE(card(53)->node().activeSelf());
    // Positions 52 and 53 both lie at depth 5 and share one height at rest, so a difference means
    // the last card is still flying.
    EXPECT_GT(std::abs(card(53)->node().localPosition().y - card(52)->node().localPosition().y),
              1e-3f);
    EXPECT_TRUE(stockAtCentre());
    EXPECT_TRUE(shuffle->isPlaying());
    h.advance(0.10f);  // 1.25 s: all landed, the stock sets off
    EXPECT_FALSE(shuffle->isPlaying());
    EXPECT_FALSE(stockAtCentre());
    EXPECT_EQ(faceUp(), 0);
    EXPECT_FALSE(gc->can_deal);
    h.advance(0.40f);  // 1.65 s: the stock has landed, the last cards are turning
    for (size_t i = 0; i < 5; ++i) {
        const pf::Vec3 lp = gc->backArr[i]->node().localPosition();
        EXPECT_NEAR(lp.x, gc->back_pos_stay_x, 1e-4f);
        // Each picture rests 0.2 times the scale above the one before, so the fifth ends 0.8 times
        // the scale above the first.
        EXPECT_NEAR(lp.y, gc->back_pos_stay_y + 0.2f * gc->card_scale * static_cast<float>(i),
                    1e-4f);
    }
    // The flips have been asked for, as scaleType shows, but isOpen waits for their end, and
    // dealing stays blocked until then.
    EXPECT_EQ(faceUp(), 0);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(h.column(c)->getLastPoker()->scaleType, "open");
    EXPECT_FALSE(gc->can_deal);
    h.advance(0.17f);  // 1.82 s
    EXPECT_EQ(faceUp(), 10);
    EXPECT_TRUE(gc->can_deal);
    EXPECT_FALSE(gm->GameStarted);
    h.advance(0.30f);  // 2.12 s
    EXPECT_TRUE(gm->GameStarted);
    EXPECT_TRUE(gm->canEscape);
}

TEST(NewDeal, ReplayDealsTheSameTableAndStockAgain) {
    GameHarness h;
    // Level 3 brings four suits, so a changed order shows up more surely in the comparison than
    // with a single suit.
    h.prefs().setInt("Level", 3);
    h.newGame();
    GameController* gc = h.game().gameController;
    auto table = [&] {
        std::vector<std::tuple<int, std::string, int, bool>> t;
        for (int c = 0; c < 10; ++c) {
            for (const Poker* p : h.column(c)->pokerArr)
                t.emplace_back(c, p->_type, p->num, p->isOpen);
        }
        return t;
    };
    auto deck = [&] {
        std::vector<std::pair<std::string, int>> d;
        for (const CardInfo& ci : gc->cardsInfo) d.emplace_back(ci.cardType, ci.cardNumb);
        return d;
    };
    const auto firstTable = table();
    const auto firstDeck = deck();
    // Deal from the stock, so that the replay has something to put back.
    h.tap(h.cardWorld(gc->backArr.back()));
    h.advance(0.6f);
    // Column 9 was dealt five cards; a sixth shows that the stock deal reached the last column.
    ASSERT_EQ(h.column(9)->pokerArr.size(), 6u);
    ASSERT_FALSE(h.game().undoManager->undoArr.empty());

    ASSERT_TRUE(tabletest::newGameWindowButton(h, "Replay"));
    // Longer than the 2.12 s after which the time line test finds the game started.
    h.advance(2.5f);
    EXPECT_EQ(deck(), firstDeck);
    EXPECT_EQ(table(), firstTable);
    EXPECT_EQ(gc->deal_num(), 54);
    EXPECT_EQ(gc->deal_limit_num(), 5);
    for (const Poker* p : gc->backArr) EXPECT_TRUE(p->node().activeSelf());
    EXPECT_TRUE(h.game().undoManager->undoArr.empty());
    // The 54 table cards and the 5 stock pictures: the ten cards from the stock deal must have
    // left the list, or it would keep growing with each replay.
    EXPECT_EQ(GarbageManager::THIS->pokerInUseList.size(), 59u);
}

// A stored level the game does not know reads as one suit, at start-up and at each deal.
TEST(NewDeal, AStoredLevelOutsideOneToThreeDealsOneSuit) {
    for (int stored : {4, -1, 0}) {
        SCOPED_TRACE(stored);
        const play::DataFolder dir;
        {
            // The first run only writes the level; flush() and the end of its block come before
            // the second run reads the folder.
            GameHarness first(dir.options());
            first.prefs().setInt("Level", stored);
            first.prefs().flush();
        }
        GameHarness h(dir.options());
        // Start-up alone must already read the level as 1; the deck checked further down covers
        // the reading at the deal.
        EXPECT_EQ(h.game().gameController->level, 1);
        h.advance(0.5f);  // the scene's cover takes the pointer until it has faded
        ASSERT_TRUE(h.pressButton("NewGameBtn"));
        h.advance(0.4f);
        ASSERT_TRUE(h.pressButton("RandomShuffle"));
        h.advance(2.5f);
        GameController* gc = h.game().gameController;
        ASSERT_EQ(gc->cardsInfo.size(), 104u);
        for (const CardInfo& c : gc->cardsInfo) EXPECT_EQ(c.cardType, kSpade);
        EXPECT_EQ(h.column(0)->pokerArr.size(), 6u);
        EXPECT_TRUE(gc->can_deal);
    }
}

}  // namespace
}  // namespace tf
