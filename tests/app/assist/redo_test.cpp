#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "state/save_system.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// What a player sees of the game, and the records the saved game keeps of it.
struct Game {
    TableSnapshot table;
    nlohmann::json records;
};

Game wholeGame(GameHarness& h) {
    const nlohmann::json file = nlohmann::json::parse(h.game().saveSystem->capture().toJson());
    nlohmann::json records;
    for (const char* key : {"UndoMoves", "Scorelist", "Moveslist", "Ypos", "dealNumber"})
        records[key] = file[key];
    Game g{snapshot(h), records};
    // A column counts every card it ever sent to the pile into the pile's draw order, so a
    // run completed, taken back and completed again is drawn a little higher among the pile's
    // cards, where nothing covers it.
    for (CardView& k : g.table.kings) k.order = 0;
    return g;
}

void expectSameGame(const Game& seen, const Game& want, const std::string& when) {
    expectSameTable(seen.table, want.table, when);
    EXPECT_EQ(seen.records, want.records)
        << when << ": " << nlohmann::json::diff(want.records, seen.records);
}

void pressRedo(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("RedoBtn"));
    ASSERT_TRUE(settle(h));
}

void undoAndSettle(GameHarness& h) {
    pressUndo(h);
    ASSERT_TRUE(settle(h));
}

// The plain player's first 40 actions of the winning deal hold moves of runs, moves that turn
// cards over, two deals and a move that completes a run (action 32).
TEST(Redo, PlaysEveryUndoneMoveAndDealAgainExactly) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    std::vector<Game> after{wholeGame(h)};
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(playGreedyStep(h)) << "action " << i;
        after.push_back(wholeGame(h));
    }
    ASSERT_EQ(table(h).completedCount, 1);
    ASSERT_EQ(table(h).deal_num(), 74);
    for (int i = 0; i < 40; ++i) undoAndSettle(h);
    ASSERT_EQ(undos(h).undoArr.size(), 0u);
    ASSERT_EQ(undos(h).redoArr.size(), 40u);
    EXPECT_EQ(state(h).currentScore, 500);
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE("redo " + std::to_string(i));
        pressRedo(h);
        expectSameGame(wholeGame(h), after[size_t(i)], "after redo " + std::to_string(i));
        if (HasFailure()) return;
    }
    EXPECT_TRUE(undos(h).redoArr.empty());
}

TEST(Redo, ANewMoveOrDealEndsWhatCouldBeRedone) {
    for (bool deal : {false, true}) {
        SCOPED_TRACE(deal ? "a deal" : "a move");
        GameHarness h;
        h.dealDeck(spadeDeck(kWinningDeal));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(playGreedyStep(h));
        undoAndSettle(h);
        undoAndSettle(h);
        ASSERT_EQ(undos(h).redoArr.size(), 2u);
        if (deal) {
            pressStock(h);
        } else {
            ASSERT_TRUE(greedyMove(h));
            const Move m = *greedyMove(h);
            moveRun(h, m.from, m.index, m.to);
        }
        ASSERT_TRUE(settle(h));
        EXPECT_TRUE(undos(h).redoArr.empty());
        const Game before = wholeGame(h);
        const size_t errorsBefore = oneShots(h, sounds(h).sfxGame, "Error").size();
        ASSERT_TRUE(h.pressButton("RedoBtn"));
        EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "Error").size(), errorsBefore + 1);
        EXPECT_EQ(state(h).notTxt->text(), UndoManager::kNothingToRedo);
        h.advance(0.5f);
        expectSameGame(wholeGame(h), before, "a redo with nothing to redo");
    }
}

TEST(Redo, WaitsWhileAnUndoFliesAndIsNotWrittenInTheSavedGame) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(playGreedyStep(h));
    const Game played = wholeGame(h);
    pressUndo(h);
    ASSERT_TRUE(undos(h).isUnDoing);
    ASSERT_TRUE(h.pressButton("RedoBtn"));  // refused: the undo's cards are still flying
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(undos(h).redoArr.size(), 1u);
    pressRedo(h);
    expectSameGame(wholeGame(h), played, "redone");

    // The file keeps its format: a resumed game has nothing to redo.
    undoAndSettle(h);
    h.goToBackground();
    GameHarness resumed(GameHarness::Options{.dataDir = h.dataDir()});
    startThroughWindow(resumed, "LoadLastSavedGame");
    EXPECT_TRUE(undos(resumed).redoArr.empty());
    EXPECT_EQ(undos(resumed).undoArr.size(), 1u);
}

}  // namespace
}  // namespace tf
