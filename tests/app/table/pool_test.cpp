/*
 * These tests check that the table's cards come from a fixed batch made at start and go back to
 * it, rather than being made and destroyed. Each test builds a GameHarness, plays through it or
 * calls the pool directly, then compares the pool's idle and in-use lists. The count of cards made
 * and the scene's node count show whether play created anything new. A lent card leaves the front
 * of the idle list and, once returned and reset, joins its back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/deck_builder.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using tabletest::lendCard;
using tabletest::shown;

// Dereferences a static pointer, so each test builds its GameHarness before the first call.
GarbageManager& pool() {
    return *GarbageManager::THIS;
}

size_t inUse() {
    return pool().pokerInUseList.size();
}

// Taps the last stock picture, so backArr must not be empty.
void tapStock(GameHarness& h) {
    h.tap(h.cardWorld(h.game().gameController->backArr.back()));
}

TEST(CardPool, GamesDealsAndUndosBorrowCardsAndMakeNone) {
    GameHarness h;
    const int prewarmed = pool().pokersToPrewarm;
    // 109 is the whole deck of 104 cards plus the 5 stock pictures, which are pool cards too.
    ASSERT_GE(prewarmed, 109) << "a full table and its stock should fit in the first batch";
    EXPECT_EQ(pool().cardsMade(), prewarmed);
    EXPECT_EQ(pool().pokerAvaibleList.size(), size_t(prewarmed));
    EXPECT_EQ(inUse(), 0u);
    for (int i = 0; i < prewarmed; ++i) {
        EXPECT_EQ(pool().pokerAvaibleList[size_t(i)]->node().name(), "Card" + std::to_string(i));
    }
    // Counted after the prewarming, so any node that later play adds and leaves behind shows up in
    // the comparison at the end.
    const size_t nodes = h.scene().nodeCount();

    ASSERT_TRUE(tabletest::newGameWindowButton(h, "RandomShuffle"));
    h.advance(2.5f);
    ASSERT_TRUE(h.game().gameController->can_deal);
    EXPECT_EQ(inUse(), 59u);  // 54 table cards and 5 stock pictures
    EXPECT_EQ(pool().pokerAvaibleList.size(), size_t(prewarmed) - 59);

    tapStock(h);
    h.advance(0.6f);
    ASSERT_EQ(h.column(0)->pokerArr.size(), 7u) << "the stock should have dealt";
    // The deal lends ten more cards, 59 + 10 = 69, and the tapped stock picture stays lent. Undo
    // gives those ten back, which makes 59 again.
    EXPECT_EQ(inUse(), 69u);

    ASSERT_TRUE(h.pressButton("UndoBtn"));
    h.advance(0.3f);
    ASSERT_EQ(h.column(0)->pokerArr.size(), 6u) << "the deal should have been taken back";
    EXPECT_EQ(inUse(), 59u);

    ASSERT_TRUE(tabletest::newGameWindowButton(h, "Replay"));
    h.advance(2.5f);
    // A replay has to return the old table before or while it lays the new one; otherwise 118
    // cards would be in use.
    EXPECT_EQ(inUse(), 59u);

    EXPECT_EQ(pool().cardsMade(), prewarmed);
    EXPECT_EQ(h.scene().nodeCount(), nodes);
}

TEST(CardPool, TakingBackAMoveMakesNoSceneObjects) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    // Both counts are taken after the deck is laid, so they cover just the drag and its undo.
    const int made = pool().cardsMade();
    const size_t nodes = h.scene().nodeCount();
    h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(h.column(1)->getLastPoker()));
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("UndoBtn"));
    h.advance(1.f);
    ASSERT_EQ(h.column(0)->getLastPoker()->num, 8) << "the move should have been taken back";
    EXPECT_EQ(pool().cardsMade(), made);
    EXPECT_EQ(h.scene().nodeCount(), nodes);
}

TEST(CardPool, LendsFirstInFirstOut) {
    GameHarness h;
    h.newGame();
    // A set drops duplicates, so a size of 59 also shows that no card was lent twice.
    const std::set<Poker*> firstGame(pool().pokerInUseList.begin(), pool().pokerInUseList.end());
    ASSERT_EQ(firstGame.size(), 59u);

    h.newGame();
    // The second game is served from the front of the idle list, by cards not used yet...
    for (Poker* p : pool().pokerInUseList) EXPECT_EQ(firstGame.count(p), 0u);
    // ...while the first game's cards queue at its back.
    const auto& idle = pool().pokerAvaibleList;
    // Guards the iterator arithmetic below, since end() - 59 is only valid with at least 59 idle
    // cards.
    ASSERT_GE(idle.size(), 59u);
    const std::set<Poker*> tail(idle.end() - 59, idle.end());
    EXPECT_EQ(tail, firstGame);
}

TEST(CardPool, ReturnedCardIsIdleAgain) {
    GameHarness h;
    h.newGame();
    // Idle cards share a resting place, which is read from one of them instead of being written
    // here as a number.
    const pf::Vec3 idlePlace = pool().pokerAvaibleList.front()->node().position();
    Poker* card = h.column(2)->getLastPoker();
    card->isDown = true;
    card->Glow->setActive(true);
    card->setAlpha(0.4f);
    // Without this difference the position check after the return would prove nothing.
    ASSERT_NE(card->node().position(), idlePlace);

    pool().DestroyCard(card);
    EXPECT_EQ(pool().pokerAvaibleList.back(), card);
    EXPECT_EQ(std::count(pool().pokerInUseList.begin(), pool().pokerInUseList.end(), card), 0);
    EXPECT_EQ(card->row, 0);
    EXPECT_EQ(card->column, 0);
    EXPECT_FALSE(card->isOpen);
    EXPECT_FALSE(card->isDown);
    EXPECT_FALSE(card->isCharacter);
    EXPECT_EQ(card->num, 0);
    EXPECT_EQ(card->g_index, 0);
    EXPECT_FLOAT_EQ(card->alpha(), 1.f);
    EXPECT_EQ(card->scaleType, "");
    // The card lay face up, so it shows the back only if the return repainted it.
    EXPECT_EQ(shown(card), pool().currentCardBack);
    EXPECT_EQ(card->cardTexture->sortingOrder(), 1);
    EXPECT_FALSE(card->Glow->activeSelf());
    EXPECT_FALSE(card->node().activeSelf());
    EXPECT_EQ(card->node().parent(), nullptr);
    EXPECT_EQ(card->node().position(), idlePlace);
}

TEST(CardPool, ReturningACardTwiceOrOneNeverLentChangesNothing) {
    GameHarness h;
    Poker* card = lendCard(h, {kSpade, 4, true});
    pool().DestroyCard(card);
    const size_t idle = pool().pokerAvaibleList.size();
    pool().DestroyCard(card);
    EXPECT_EQ(pool().pokerAvaibleList.size(), idle);
    // A second entry would let the pool lend the same card to two holders at once.
    EXPECT_EQ(std::count(pool().pokerAvaibleList.begin(), pool().pokerAvaibleList.end(), card), 1);

    // The returned card went to the back, so the front one has not been lent yet. A mistaken
    // return would move it to the back without changing the size, hence the check on the front as
    // well.
    Poker* neverLent = pool().pokerAvaibleList.front();
    pool().DestroyCard(neverLent);
    EXPECT_EQ(pool().pokerAvaibleList.size(), idle);
    EXPECT_EQ(pool().pokerAvaibleList.front(), neverLent);
    EXPECT_EQ(inUse(), 0u);
}

TEST(CardPool, NewBackRepaintsIdleAndFaceDownCardsButNotFaces) {
    GameHarness h;
    h.newGame();
    GameController* gc = h.game().gameController;
    const pf::Sprite* back = gc->cardBack[2];
    // The new back must differ from the current one, or the repainting could not be seen.
    ASSERT_NE(pool().currentCardBack, back);
    pool().SetCardBack(back);
    EXPECT_EQ(pool().currentCardBack, back);
    for (const Poker* p : pool().pokerAvaibleList) EXPECT_EQ(shown(p), back);
    int faces = 0;
    int backs = 0;
    for (const Poker* p : pool().pokerInUseList) {
        if (p->scaleType == "open") {
            EXPECT_EQ(shown(p), p->Ts);
            ++faces;
        } else {
            EXPECT_EQ(shown(p), back);
            ++backs;
        }
    }
    // Each of the ten columns starts with one open card. The other 54 - 10 = 44 table cards and
    // the 5 stock pictures show the back.
    EXPECT_EQ(faces, 10);
    EXPECT_EQ(backs, 44 + 5);
    // Cards lent later come with it.
    EXPECT_EQ(shown(pool().GetCardToInstantiate(nullptr)), back);
}

// The hint display's look-alike copies: the copy takes the source's state, but keeps its own
// suit, face sprite, scale and parent.
class CopyOfACard : public ::testing::TestWithParam<bool> {};

// Runs once with idle cards at hand and once with none, where the pool has to make a card for the
// copy.
TEST_P(CopyOfACard, TakesTheSourcesLookAndPlace) {
    const bool idleListEmpty = GetParam();
    GameHarness h;
    h.dealDeck(DeckBuilder(2).top(2, kHeart, 7).build(), 2);
    Poker* src = h.column(2)->getLastPoker();
    src->isDown = true;
    src->setAlpha(0.7f);
    src->Glow->setActive(true);
    if (idleListEmpty) {
        while (!pool().pokerAvaibleList.empty()) pool().GetCardToInstantiate(nullptr);
    }
    // Taken after the list is drained, so the one extra card expected in the empty case is the
    // copy itself.
    const int made = pool().cardsMade();

    Poker* copy = pool().GetCardToInstantiate(src);
    EXPECT_EQ(pool().cardsMade(), made + (idleListEmpty ? 1 : 0));
    EXPECT_EQ(pool().pokerInUseList.back(), copy);
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->num, 7);
    EXPECT_EQ(copy->g_index, src->g_index);
    EXPECT_TRUE(copy->isDown);
    EXPECT_TRUE(copy->isCharacter);
    // Here row is the index of the pile, 2, and column the zero-based place in it, 5 for the last
    // of six cards.
    EXPECT_EQ(copy->row, 2);
    EXPECT_EQ(copy->column, 5);
    EXPECT_TRUE(copy->isOpen);
    EXPECT_FLOAT_EQ(copy->alpha(), 0.7f);
    EXPECT_FLOAT_EQ(copy->cardTexture->material().color().a, 0.7f);
    EXPECT_EQ(copy->scaleType, "open");
    EXPECT_EQ(shown(copy), shown(src));
    EXPECT_EQ(copy->cardTexture->sortingOrder(), src->cardTexture->sortingOrder());
    EXPECT_TRUE(copy->Glow->activeSelf());
    EXPECT_TRUE(copy->node().activeSelf());
    EXPECT_EQ(copy->node().position(), src->node().position());
    // Not copied.
    EXPECT_EQ(copy->_type, "Spade");
    // The source is a heart, so a copied suit or face would be noticed.
    EXPECT_NE(copy->Ts, src->Ts);
    EXPECT_EQ(copy->node().parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(IdleList, CopyOfACard, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             // Names the two runs by the state of the idle list, so a failure
                             // reads as IdleList/CopyOfACard.TakesTheSourcesLookAndPlace/Empty.
                             return std::string(i.param ? "Empty" : "Stocked");
                         });

}  // namespace
}  // namespace tf
