/*
 * Follows a single card through its flips open and shut, the back it shows, its opacity and its
 * return to the pool. CardOnTable deals a fixed table and hands the tests the controller and the
 * resting scale; the flip tests then start an action, step frames and read scale, sprite and
 * isOpen in between. A flip changes these in a fixed order: scaleType with the request, the sprite
 * at the middle, isOpen at the end. The last test runs two harnesses in turn over one data folder
 * to follow a chosen back through a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assist/hint_manager.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "table/player_prefs.h"
#include "tests/support/deck_builder.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using tabletest::lendCard;
using tabletest::shown;

constexpr float kEps = 1e-4f;

// Counts the calls of a card callback and remembers what it was given.
struct Calls {
    int count = 0;
    pf::Node* last = nullptr;
    // The callback captures this object's address, so a Calls must stay alive as long as a card
    // may still call it.
    Del callback() {
        return [this](pf::Node* n) {
            ++count;
            last = n;
        };
    }
};

// A dealt table where dropping column 0's Spade 8 on column 1's Spade 9 uncovers a card.
class CardOnTable : public ::testing::Test {
  protected:
    void SetUp() override {
        h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
        gc = h.game().gameController;
        s = gc->card_scale;
    }
    void dropEightOnNine() {
        h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(h.column(1)->getLastPoker()));
    }
    // What the back picker does.
    void pickBack(int n) {
        gc->cardBackId = n;
        gc->setCardBack(n);
    }

    GameHarness h;
    GameController* gc = nullptr;
    float s = 0.f;
};

TEST_F(CardOnTable, UncoveredCardFlipsInTwoTenthsOfASecond) {
    // Column 0 holds six cards, so index 4 is the one right under the Spade 8.
    Poker* under = h.column(0)->pokerArr[4];
    const pf::Sprite* back = shown(under);
    ASSERT_NE(back, under->Ts);
    dropEightOnNine();
    // The face is asked for at once; the card reports it only when the flip is over.
    EXPECT_EQ(under->scaleType, "open");
    EXPECT_FALSE(under->isOpen);

    h.steps(4);  // about 0.07 s: squashing, still the back
    EXPECT_EQ(shown(under), back);
    // Only x shrinks during a flip; y keeps its full scale.
    EXPECT_LT(under->node().localScale().x, s - kEps);
    EXPECT_NEAR(under->node().localScale().y, s, kEps);

    h.steps(4);  // about 0.14 s: the face, stretching out again
    EXPECT_EQ(shown(under), under->Ts);
    EXPECT_LT(under->node().localScale().x, s - kEps);
    EXPECT_FALSE(under->isOpen);

    // The checks on either side of 0.2 s pin the end of the flip: still closed at 0.18 s, open and
    // at full width at 0.22 s.
    h.steps(2);  // about 0.18 s
    EXPECT_FALSE(under->isOpen);
    h.steps(3);  // about 0.22 s
    EXPECT_TRUE(under->isOpen);
    EXPECT_NEAR(under->node().localScale().x, s, kEps);
    EXPECT_EQ(shown(under), under->Ts);
}

TEST_F(CardOnTable, CloseWithADelayKeepsTheFaceUntilTheDelayIsOver) {
    Poker* top = h.column(0)->getLastPoker();
    ASSERT_TRUE(top->isOpen);
    Calls closed;
    // The delay comes on top of the flip: with 0.5 s the squash runs to about 0.6 s, where the
    // sprite changes, and the stretch to about 0.7 s. At a sixtieth of a second a frame, the
    // checks fall after 28, 35, 39 and 43 frames.
    top->close(closed.callback(), 0.5f);
    EXPECT_EQ(top->scaleType, "close");
    EXPECT_TRUE(top->isOpen);

    h.steps(28);  // about 0.47 s: untouched
    EXPECT_EQ(shown(top), top->Ts);
    EXPECT_NEAR(top->node().localScale().x, s, kEps);
    h.steps(7);  // about 0.58 s: squashing, face still showing
    EXPECT_EQ(shown(top), top->Ts);
    EXPECT_LT(top->node().localScale().x, s - kEps);
    h.steps(4);  // about 0.65 s: the back, not yet reported
    EXPECT_EQ(shown(top), gc->cardBack[0]);
    EXPECT_TRUE(top->isOpen);
    EXPECT_EQ(closed.count, 0);
    h.steps(4);  // about 0.72 s
    EXPECT_FALSE(top->isOpen);
    EXPECT_NEAR(top->node().localScale().x, s, kEps);
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(closed.last, &top->node());
    h.advance(0.5f);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(CardOnTable, OpenOnAnOpenCardNeitherFlipsNorCallsBack) {
    Poker* card = lendCard(h, {kHeart, 3, false});
    card->node().setActive(false);
    Calls first;
    card->open(first.callback());
    EXPECT_TRUE(card->node().activeSelf()) << "an opening card shows at once";
    h.advance(0.3f);
    ASSERT_TRUE(card->isOpen);
    ASSERT_EQ(first.count, 1);
    EXPECT_EQ(first.last, &card->node());

    Calls second;
    card->open(second.callback());
    EXPECT_EQ(card->scaleType, "open");
    for (int i = 0; i < 30; ++i) {
        h.step();
        ASSERT_NEAR(card->node().localScale().x, s, kEps) << "frame " << i;
    }
    EXPECT_EQ(second.count, 0);
    EXPECT_EQ(first.count, 1);
    // The earlier callback is the one kept.
    ASSERT_TRUE(card->funcAfterOpen);
    // Calling the kept function by hand tells whose it is: first goes from 1 to 2 and second stays
    // at 0, so open() on an open card does not replace the stored callback.
    card->funcAfterOpen(&card->node());
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(second.count, 0);
}

TEST_F(CardOnTable, CloseOnAClosedCardOnlyRecordsTheRequest) {
    Poker* card = lendCard(h, {kHeart, 3, false});
    const pf::Sprite* before = shown(card);
    Calls closed;
    // Nothing but scaleType may change: no squash in 20 frames, the same sprite, and
    // funcAfterClose still empty, so the callback is not kept for a later close.
    card->close(closed.callback(), 0.f);
    EXPECT_EQ(card->scaleType, "close");
    for (int i = 0; i < 20; ++i) {
        h.step();
        ASSERT_NEAR(card->node().localScale().x, s, kEps) << "frame " << i;
    }
    EXPECT_FALSE(card->isOpen);
    EXPECT_EQ(shown(card), before);
    EXPECT_EQ(closed.count, 0);
    EXPECT_FALSE(card->funcAfterClose);
}

// The closing flip shows the back that cardBackId names when the squash ends, whatever the
// card showed before it was opened.
struct CloseCase {
    const char* name;
    int pickedWhileFaceUp;  // through the picker, or -1
    int idAt005;            // cardBackId set during the squash, or -1
    int idAt015;            // cardBackId set after the squash, or -1
    int expected;
};

class ClosingFlip : public CardOnTable, public ::testing::WithParamInterface<CloseCase> {};

// Three frames put the first change at about 0.05 s and six more the second at about 0.15 s, on
// either side of the squash's end at 0.1 s; the last six pass the flip's end at 0.2 s. So id 4 set
// at 0.05 s is shown, while id 5 set at 0.15 s comes too late and back 1 stays.
TEST_P(ClosingFlip, ShowsTheBackChosenWhenTheSquashEnds) {
    const CloseCase c = GetParam();
    Poker* top = h.column(2)->getLastPoker();
    ASSERT_TRUE(top->isOpen);
    if (c.pickedWhileFaceUp >= 0) {
        pickBack(c.pickedWhileFaceUp);
        EXPECT_EQ(shown(top), top->Ts) << "a face-up card keeps its face";
    }
    top->close(nullptr, 0.f);
    h.steps(3);
    // Only the field is written, without setCardBack, so a right result means the flip itself read
    // cardBackId.
    if (c.idAt005 >= 0) gc->cardBackId = c.idAt005;
    h.steps(6);
    if (c.idAt015 >= 0) gc->cardBackId = c.idAt015;
    h.steps(6);
    ASSERT_FALSE(top->isOpen);
    EXPECT_EQ(shown(top), gc->cardBack[size_t(c.expected)]);
    EXPECT_EQ(top->Cb, gc->cardBack[size_t(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(Backs, ClosingFlip,
                         ::testing::Values(CloseCase{"PickedWhileFaceUp", 3, -1, -1, 3},
                                           CloseCase{"ChangedDuringTheSquash", -1, 4, -1, 4},
                                           CloseCase{"ChangedAfterTheSquash", 1, -1, 5, 1}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(CardOnTable, AlphaReachesTheGlowEvenWhenItIsHidden) {
    Poker* top = h.column(3)->getLastPoker();
    ASSERT_FALSE(top->Glow->activeSelf());
    const pf::Color tint = top->cardTexture->color();
    top->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(top->alpha(), 0.5f);
    const pf::Color half{1.f, 1.f, 1.f, 0.5f};
    EXPECT_EQ(top->cardTexture->material().color(), half);
    EXPECT_EQ(top->Glow->get<pf::SpriteRenderer>()->material().color(), half);
    // Opacity lives in the materials; the tint stays the column's.
    EXPECT_EQ(top->cardTexture->color(), tint);
    EXPECT_FALSE(top->Glow->activeSelf());
}

TEST_F(CardOnTable, FadeOutGivesTheCardBackToThePoolWhenItEnds) {
    Poker* card = lendCard(h, {kSpade, 1, true});
    const size_t killList = HintManager::instance->tweensToKillArr.size();
    // A wait of 0.3 s and then a fade of 0.3 s: full opacity at 0.25 s, half way at 0.45 s, over
    // by 0.6 s.
    card->fadeOutAlphaAndDistroy(0.3f, 0.3f, true);
    EXPECT_EQ(HintManager::instance->tweensToKillArr.size(), killList + 1);
    h.advance(0.25f);
    EXPECT_FLOAT_EQ(card->alpha(), 1.f);
    h.advance(0.2f);  // 0.45 s: half way
    EXPECT_GT(card->alpha(), 0.f);
    EXPECT_LT(card->alpha(), 1.f);
    EXPECT_EQ(card->cardTexture->material().color().a, card->alpha());
    h.advance(0.2f);  // 0.65 s: gone
    const auto& idle = GarbageManager::THIS->pokerAvaibleList;
    // Exactly one entry, since a card listed twice could be lent out twice.
    EXPECT_EQ(std::count(idle.begin(), idle.end(), card), 1);
    EXPECT_EQ(card->num, 0);
    EXPECT_FALSE(card->node().activeSelf());
    EXPECT_EQ(card->node().parent(), nullptr);
}

TEST(CardBack, ChosenBackSurvivesARestartAndShowsOnACardTheUndoCloses) {
    tabletest::DataFolder dir;
    {
        // The first harness lives in its own block, so it is gone before the second one opens the
        // same folder.
        GameHarness first(tabletest::dataIn(dir.path()));
        GameController* gc = first.game().gameController;
        // The back picker: the id, the cards, then the store.
        gc->cardBackId = 3;
        gc->setCardBack(3);
        PlayerPrefs(&first.prefs()).SetInt("CardBg", 3);
        first.quitApp();
    }
    GameHarness h(tabletest::dataIn(dir.path()));
    GameController* gc = h.game().gameController;
    const pf::Sprite* three = gc->cardBack[3];
    EXPECT_EQ(gc->cardBackId, 3);
    // Checked before the deal: a card waiting in the pool already carries the stored back.
    EXPECT_EQ(shown(GarbageManager::THIS->pokerAvaibleList.front()), three);

    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
    for (const Poker* p : gc->backArr) EXPECT_EQ(shown(p), three);
    EXPECT_EQ(shown(h.column(5)->pokerArr.front()), three);
    Poker* under = h.column(0)->pokerArr[4];
    h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(h.column(1)->getLastPoker()));
    h.advance(0.5f);
    ASSERT_TRUE(under->isOpen);
    // The drop turned this card up; the undo has to close it again, and that closing must pick
    // back 3 as well.
    ASSERT_TRUE(h.pressButton("UndoBtn"));
    h.advance(1.f);
    EXPECT_FALSE(under->isOpen);
    EXPECT_EQ(shown(under), three);
}

}  // namespace
}  // namespace tf
