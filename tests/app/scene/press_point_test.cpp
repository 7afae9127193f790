#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/position.h"
#include "platform/ui/event_system.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/app/deals/deal_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// Column 2 holds two face-down cards under a run of twelve, Queen to Ace, so that in a short
// landscape window its fan is tightened above the dock; the others hold one card each.
model::Position longColumn() {
    model::Position p;
    for (int c = 0; c < 10; ++c) {
        if (c != 2) p.column(c).push(model::Card(model::Suit::Heart, 1 + c, true));
    }
    for (int down : {13, 13}) p.column(2).push(model::Card(model::Suit::Heart, down, false));
    for (int r = 12; r >= 1; --r) p.column(2).push(model::Card(model::Suit::Spade, r, true));
    return p;
}

// The point found on a card is one where a press lifts that card, for every card a player can
// take: the last card of each column, and cards of the long column.
TEST(PressPoint, APressThereLiftsTheCard) {
    for (auto [w, h] : {std::pair{1366, 768}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameHarness::Options o;
        o.width = w;
        o.height = h;
        GameHarness g(o);
        g.prefs().setInt("TapToMove", 0);
        deals::layOut(g, longColumn());
        ASSERT_TRUE(settle(g));
        const Poker* last = g.column(2)->getLastPoker();
        // The long column's fan is tightened above the dock: nothing of the interface lies
        // over its last card.
        const pf::EventSystem* ui = pf::EventSystem::current(g.scene());
        EXPECT_EQ(ui->raycast(g.worldToScreen(g.cardWorld(last))), nullptr);
        std::vector<const Poker*> cards;
        for (int c = 0; c < 10; ++c) cards.push_back(g.column(c)->getLastPoker());
        for (int i : {2, 8, 12}) cards.push_back(cardAt(g, 2, i));
        for (const Poker* card : cards) {
            SCOPED_TRACE("column " + std::to_string(card->row) + " card " +
                         std::to_string(card->column));
            const std::optional<pf::Vec2> at = g.pointOn(card);
            ASSERT_TRUE(at.has_value());
            g.pointerDownScreen(*at);
            EXPECT_TRUE(state(g).isDrag);
            EXPECT_TRUE(!table(g).dragList.empty() && table(g).dragList.front() == card);
            g.pointerUpScreen(*at);
            ASSERT_TRUE(settle(g));
        }
    }
}

}  // namespace
}  // namespace tf
