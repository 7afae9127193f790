#include <gtest/gtest.h>

#include <cstdlib>

#include "assist/undo_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/hand_look.h"
#include "table/poker.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

// Pictures of the scene for people to look at, written when TENFOLD_SNAPSHOTS names a folder;
// without it the frames are still drawn and the table checked.
void snapshot(GameHarness& h, const char* name) {
    const char* dir = std::getenv("TENFOLD_SNAPSHOTS");
    if (dir) {
        EXPECT_TRUE(h.savePng(std::filesystem::path(dir) / name));
    } else {
        EXPECT_EQ(h.frame().width(), 1080);
    }
}

// Spades King to 4 face up on the ten columns, 3, 2 and Ace under the Queen, Jack and Ten:
// twelve drags build King to Ace on the first column.
std::vector<CardInfo> runDeck() {
    DeckBuilder d(1);
    for (int c = 0; c < 10; ++c) d.top(c, kSpade, 13 - c);
    d.put(DeckBuilder::positionInColumn(1, 1), kSpade, 3);
    d.put(DeckBuilder::positionInColumn(2, 1), kSpade, 2);
    d.put(DeckBuilder::positionInColumn(3, 1), kSpade, 1);
    return d.build();
}

TEST(Snapshot, StartUpDealDragAndACompletedRun) {
    GameHarness h;
    h.advance(1.f);
    snapshot(h, "startup.png");
    h.dealDeck(runDeck());
    snapshot(h, "dealt.png");

    // Mid-drag: the Queen hangs from the pointer between the columns.
    Poker* queen = h.column(1)->getLastPoker();
    const pf::Vec3 grip = h.cardWorld(queen);
    h.pointerDown(grip);
    const pf::Vec3 midway = grip + pf::Vec3{-0.2f, -1.2f, 0.f};
    h.pointerMove(midway);
    EXPECT_NEAR(h.cardWorld(queen).x, midway.x, 1e-4f);
    const float rise = HandLook::kRise * h.game().gameController->card_scale;
    EXPECT_NEAR(h.cardWorld(queen).y, midway.y + rise, 1e-4f) << "held a little above the grip";
    snapshot(h, "dragging.png");
    h.pointerUp(h.cardWorld(h.column(0)->getLastPoker()));
    h.advance(0.3f);

    // Eleven more drags, each onto the first column's last card.
    const int sources[] = {2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
    for (int c : sources) {
        Poker* moving = h.column(c)->getLastPoker();
        ASSERT_NE(moving, nullptr);
        h.drag(h.cardWorld(moving), h.cardWorld(h.column(0)->getLastPoker()));
        h.advance(0.3f);
    }
    h.advance(0.4f);
    snapshot(h, "run-flying.png");
    h.advance(1.5f);
    EXPECT_EQ(h.game().gameController->completedCount, 1);
    EXPECT_EQ(h.game().undoManager->completeBigK_array.size(), 1u);
    snapshot(h, "run-completed.png");
}

}  // namespace
}  // namespace tf
