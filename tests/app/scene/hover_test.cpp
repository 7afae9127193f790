#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "table/table_hover.h"
#include "tests/support/play_driver.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using namespace play;
using tabletest::LaidCard;

TableHover& hover(GameHarness& h) {
    return *h.game().tableHover;
}

// 0: a face-down card, Heart 9, Heart 8, Spade 7 (only the 7 moves); 1: Spade 9, 8, 7 (the
// whole column moves); 2: empty; 3: Heart 8; 4: Heart 5; 5: Spade 9; the rest a King each.
void layTable(GameHarness& h) {
    h.dealDeck(DeckBuilder(2).build(), 2);
    std::vector<std::vector<LaidCard>> laid = {
        {{kSpade, 5, false}, {kHeart, 9, true}, {kHeart, 8, true}, {kSpade, 7, true}},
        {{kSpade, 9, true}, {kSpade, 8, true}, {kSpade, 7, true}},
        {},
        {{kHeart, 8, true}},
        {{kHeart, 5, true}},
        {{kSpade, 9, true}}};
    while (laid.size() < 10) laid.push_back({{kHeart, 13, true}});
    tabletest::layColumns(h, laid);
    ASSERT_TRUE(settle(h));
}

bool sameSpot(const pf::Vec3& a, const pf::Vec3& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

// The cards the shown marks lie under, in their order; a mark under no card reads as none.
std::vector<const Poker*> markedCards(GameHarness& h,
                                      const std::vector<pf::SpriteRenderer*>& marks) {
    std::vector<const Poker*> out;
    for (const pf::SpriteRenderer* m : marks) {
        if (!m->node().activeInHierarchy()) continue;
        const Poker* under = nullptr;
        for (int c = 0; c < 10; ++c) {
            for (const Poker* p : h.column(c)->pokerArr) {
                if (sameSpot(p->node().position(), m->node().position())) under = p;
            }
        }
        out.push_back(under);
    }
    return out;
}

std::vector<const Poker*> cardsFrom(GameHarness& h, int column, int start) {
    const auto& cards = h.column(column)->pokerArr;
    return {cards.begin() + start, cards.end()};
}

// The pointer, moved onto a part of a card that shows.
void restOn(GameHarness& h, const Poker* card) {
    const std::optional<pf::Vec2> at = h.pointOn(card);
    ASSERT_TRUE(at.has_value());
    h.pointerMoveScreen(*at);
}

// The outline follows the mouse: on a card that heads a run it lies under every card a press
// there would pick up, and nowhere else.
TEST(Hover, ARunUnderTheMouseIsOutlinedAsAPressWouldPickItUp) {
    GameHarness h;
    layTable(h);
    const struct {
        const char* where;
        int column, index;  // the card the pointer rests on; -1: the felt
        int outlined;       // the run's first card, or -1 for none
    } cases[] = {
        {"the whole of column 1", 1, 0, 0},    {"a face-down card", 0, 0, -1},
        {"the middle of a run", 1, 1, 1},      {"a card over a broken run", 0, 1, -1},
        {"the last card alone", 1, 2, 2},      {"the felt", -1, 0, -1},
        {"the 7 under a broken run", 0, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.column >= 0) {
            restOn(h, h.column(c.column)->pokerArr[size_t(c.index)]);
        } else {
            h.pointerMove({columnX(h, 5), -0.5f, 0.f});
        }
        const std::vector<const Poker*> marked = markedCards(h, hover(h).runMarks);
        if (c.outlined < 0) {
            EXPECT_EQ(hover(h).hoverColumn(), -1);
            EXPECT_TRUE(marked.empty());
        } else {
            EXPECT_EQ(hover(h).hoverColumn(), c.column);
            EXPECT_EQ(hover(h).hoverStart(), c.outlined);
            EXPECT_EQ(marked, cardsFrom(h, c.column, c.outlined));
        }
    }
    // The dock over the table takes the pointer.
    restOn(h, h.column(1)->pokerArr[0]);
    ASSERT_EQ(hover(h).hoverColumn(), 1);
    const std::optional<pf::Vec2> dock = h.buttonPoint("SettingsBtn");
    ASSERT_TRUE(dock.has_value());
    h.pointerMoveScreen(*dock);
    EXPECT_EQ(hover(h).hoverColumn(), -1);
    EXPECT_TRUE(markedCards(h, hover(h).runMarks).empty());
}

// Nothing is outlined while a window is up, while the button is held, or while cards fly; the
// next move of the mouse over a still table shows it again.
TEST(Hover, NothingIsOutlinedWhileTheTableIsBusy) {
    GameHarness h;
    layTable(h);
    const Poker* seven = h.column(1)->pokerArr[2];
    const pf::Vec2 onSeven = *h.pointOn(seven);
    h.pointerMoveScreen(onSeven);
    ASSERT_EQ(hover(h).hoverColumn(), 1);

    ASSERT_TRUE(h.pressButton("SettingsBtn"));
    h.advance(0.4f);
    h.pointerMoveScreen(onSeven + pf::Vec2{1.f, 0.f});
    EXPECT_EQ(hover(h).hoverColumn(), -1) << "a window is up";
    EXPECT_TRUE(markedCards(h, hover(h).runMarks).empty());
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.4f);
    h.pointerMoveScreen(onSeven);
    EXPECT_EQ(hover(h).hoverColumn(), 1) << "the window has closed";

    // A press takes the run into the hand.
    h.pointerDownScreen(*h.pointOn(seven));
    EXPECT_EQ(hover(h).hoverColumn(), -1) << "the button is held";
    EXPECT_TRUE(markedCards(h, hover(h).runMarks).empty());
    // Let go where it was: a tap, which sends the 7 onto the Heart 8 of column 3.
    h.pointerUpScreen(*h.pointOn(seven));
    const Poker* eight = h.column(1)->pokerArr[1];
    restOn(h, eight);
    EXPECT_EQ(hover(h).hoverColumn(), -1) << "the 7 is still on its way";
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(h.column(3)->getLastPoker(), seven);
    restOn(h, eight);
    EXPECT_EQ(hover(h).hoverColumn(), 1);
    EXPECT_EQ(markedCards(h, hover(h).runMarks), cardsFrom(h, 1, 1));
}

// A finger has no hover: a touch let go over a card, away from where it came down, outlines
// nothing.
TEST(Hover, AFingerOutlinesNothing) {
    GameHarness h;
    layTable(h);
    const std::optional<pf::Vec2> on = h.pointOn(h.column(1)->pokerArr[0]);
    ASSERT_TRUE(on.has_value());
    h.ctx().input.touchDown(h.worldToScreen({columnX(h, 5), -0.5f, 0.f}));
    h.step();
    h.ctx().input.touchUp(*on);
    h.steps(3);
    EXPECT_EQ(hover(h).hoverColumn(), -1);
    EXPECT_TRUE(markedCards(h, hover(h).runMarks).empty());
}

// While a run is in the hand, the column it would land on is marked: in the glow when it fits,
// in red when it does not, nothing over its own column. Letting go there does what the mark
// said.
TEST(Hover, TheColumnARunWouldLandOnIsMarkedAndTheDropAgrees) {
    GameHarness h;
    layTable(h);
    const struct {
        int over;
        bool fits;
    } cases[] = {{5, true}, {2, true}, {4, false}, {1, false}, {0, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("over column " + std::to_string(c.over));
        const Poker* eight = h.column(3)->pokerArr[0];
        const pf::Vec3 from = grip(h, eight);
        const pf::Vec3 to = over(h, c.over) + pf::Vec3{0.f, from.y - h.cardWorld(eight).y, 0.f};
        h.pointerDown(from);
        for (int i = 1; i <= 4; ++i) h.pointerMove(from + (to - from) * (float(i) / 4.f));
        const Poker* last = h.column(c.over)->getLastPoker();
        const std::vector<const Poker*> yes = markedCards(h, hover(h).landMark);
        const std::vector<const Poker*> no = markedCards(h, hover(h).refuseMark);
        if (c.over == 3) {
            EXPECT_EQ(hover(h).landColumn(), -1) << "its own column";
            EXPECT_TRUE(yes.empty());
            EXPECT_TRUE(no.empty());
        } else {
            EXPECT_EQ(hover(h).landColumn(), c.over);
            EXPECT_EQ(hover(h).landFits(), c.fits);
            // An empty column's mark lies on its place, under no card.
            const std::vector<const Poker*> want = {last};
            EXPECT_EQ(yes, c.fits ? want : std::vector<const Poker*>{});
            EXPECT_EQ(no, c.fits ? std::vector<const Poker*>{} : want);
        }
        h.pointerUp(to);
        EXPECT_EQ(hover(h).landColumn(), -1) << "let go";
        EXPECT_TRUE(markedCards(h, hover(h).landMark).empty());
        EXPECT_TRUE(markedCards(h, hover(h).refuseMark).empty());
        ASSERT_TRUE(settle(h));
        const bool moved = h.column(3)->pokerArr.empty();
        EXPECT_EQ(moved, c.fits && c.over != 3);
        if (moved) {
            EXPECT_EQ(h.column(c.over)->getLastPoker(), eight);
            h.typeKey(pf::Key::Z, {pf::Key::Ctrl});
            ASSERT_TRUE(settle(h));
            ASSERT_EQ(h.column(3)->getLastPoker(), eight);
        }
    }
}

}  // namespace
}  // namespace tf
