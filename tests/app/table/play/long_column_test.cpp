#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/play_driver.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using namespace play;
using tabletest::LaidCard;

struct Box {
    float left, right, bottom, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box boxOf(GameHarness& h, const Poker* p) {
    const pf::Vec3 c = h.cardWorld(p);
    const float w = GameController::card_wid * 0.5f, t = GameController::card_hei * 0.5f;
    return {c.x - w, c.x + w, c.y - t, c.y + t};
}

// A column that a drop makes fourteen cards long, on the left and on the right of the table,
// keeps its last card whole above the dock and off the stock at every window shape.
TEST(LongColumnOnScreen, ItsLastCardStaysClearOfTheDockAndTheStock) {
    const struct {
        int w, h;
    } sizes[] = {{1366, 768}, {800, 600}, {1920, 1080}, {1080, 1920}, {1280, 1024}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        GameHarness h(tabletest::screenOf(s.w, s.h));
        h.dealDeck(DeckBuilder(2).build(), 2);
        // Columns 0 and 9: two face-down cards under a Spade run King to 3; columns 1 and 8:
        // a Heart 2 each, to be dropped onto them.
        std::vector<LaidCard> run = {{kSpade, 5, false}, {kHeart, 9, false}};
        for (int r = 13; r >= 3; --r) run.push_back({kSpade, r, true});
        const std::vector<std::vector<LaidCard>> laid = {run,
                                                         {{kHeart, 2, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 13, true}},
                                                         {{kHeart, 2, true}},
                                                         run};
        tabletest::layColumns(h, laid);
        for (const auto& [from, to] : {std::pair{1, 0}, std::pair{8, 9}}) {
            const Poker* two = h.column(from)->getLastPoker();
            h.drag(grip(h, two), grip(h, h.column(to)->getLastPoker()));
            ASSERT_TRUE(settle(h));
            ASSERT_EQ(h.column(to)->pokerArr.size(), 14u) << "column " << to;
        }
        const GameController& gc = *h.game().gameController;
        const float dockTop = GameController::baseY + gc.dock_hei + gc.dock_shadow_height;
        for (int c : {0, 9}) {
            SCOPED_TRACE("column " + std::to_string(c));
            const Box last = boxOf(h, h.column(c)->getLastPoker());
            EXPECT_GE(last.bottom, dockTop - 1e-3f);
            for (const Poker* p : gc.backArr) {
                if (p->node().activeInHierarchy()) {
                    EXPECT_FALSE(last.overlaps(boxOf(h, p)));
                }
            }
            // Every card of the column still shows a strip of itself.
            const std::vector<Poker*>& cards = h.column(c)->pokerArr;
            for (size_t i = 1; i < cards.size(); ++i)
                EXPECT_GT(h.cardWorld(cards[i - 1]).y - h.cardWorld(cards[i]).y, 0.02f) << i;
        }
    }
}

}  // namespace
}  // namespace tf
