#include "table/table_bridge.h"

#include <gtest/gtest.h>

#include <random>

#include "model/deck.h"
#include "model/position.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_position.h"

namespace tf {
namespace {

// A position some way into a game: the opening of a numbered deal, then random legal moves
// and deals on the model, runs completed where they come.
model::Position somewhereIn(int level, int64_t number, int actions, bool mixed) {
    const model::DeckCards deck = *model::Deck::forDeal(number, level);
    model::Position p = model::Position::opening(deck);
    std::mt19937 rng(static_cast<unsigned>(number));
    for (int a = 0; a < actions; ++a) {
        std::vector<model::Move> legal;
        for (int from = 0; from < 10; ++from) {
            for (int to = 0; to < 10; ++to) {
                for (int n = 1; n <= p.column(from).size(); ++n) {
                    if (p.canMove(from, to, n)) legal.push_back(model::Move::run(from, to, n));
                }
            }
        }
        if (p.canDeal() && (legal.empty() || rng() % 6 == 0)) legal = {model::Move::deal()};
        if (legal.empty()) break;
        model::Move m = legal[rng() % legal.size()];
        p.apply(m, mixed);
    }
    return p;
}

// The scene laid from a position reads back as that position, and its cards show what they
// are: the faces, the backs, the stock and the pile.
TEST(TableBridge, ASceneLaidFromAPositionReadsBackAsIt) {
    struct Case {
        int level;
        int64_t number;
        int actions;
        bool mixed;
    };
    for (const Case c : {Case{1, 7, 0, false}, Case{1, 11, 120, false}, Case{2, 3, 60, false},
                         Case{3, 5, 40, true}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " deal " << c.number);
        GameHarness h;
        h.newGame();
        const model::Position p = somewhereIn(c.level, c.number, c.actions, c.mixed);
        GameController& gc = *h.game().gameController;
        TableBridge::layOut(gc, p);
        h.step();
        EXPECT_TRUE(ScenePosition::of(gc) == p);
        for (int col = 0; col < 10; ++col) {
            for (const Poker* card : h.column(col)->pokerArr) {
                EXPECT_TRUE(card->node().activeInHierarchy());
                EXPECT_EQ(card->cardTexture->sprite(),
                          card->isOpen ? card->Ts : gc.cardBack[size_t(gc.cardBackId)]);
            }
        }
        int shown = 0;
        for (const Poker* pic : gc.backArr) shown += pic->node().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, p.dealsLeft());
        EXPECT_EQ(gc.completedCount, p.completedRuns());
        EXPECT_EQ(gc.deal_num(), 104 - 10 * p.dealsLeft());
    }
}

}  // namespace
}  // namespace tf
