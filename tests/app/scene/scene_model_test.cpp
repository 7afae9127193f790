#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "model/position.h"
#include "table/undo_move.h"
#include "table/undo_records.h"
#include "tests/support/play_driver.h"
#include "tests/support/scene_position.h"

namespace tf {
namespace {

using namespace play;

// The game as the model holds it, beside the scene: every action the player makes through the
// pointer is replayed on the game model from what the scene recorded (a move, a deal, an undo,
// a redo), and after it the scene, read back as a position, must be the model's, with the same
// score, moves and undo stack.
class Mirror {
  public:
    explicit Mirror(GameHarness& h) : h_(h) {
        game_.start(ScenePosition::of(table(h)), table(h).level,
                    h.prefs().getInt("MixedSuit") == 1);
    }

    const model::Position& position() const { return game_.position(); }
    const model::GameModel& game() const { return game_; }

    // Replays what the last action changed (fails the test when it does not fit).
    void follow(size_t recordsBefore, bool redo, int dealtBefore) {
        const UndoRecords& records = undos(h_).undoArr;
        // A redo that went through played one action again (a refused one plays none).
        const bool redone = redo;
        if (table(h_).deal_num() == dealtBefore + 10) {
            ASSERT_TRUE(game_.canPlay(model::Move::deal()))
                << "the game dealt what the model would not";
            ASSERT_TRUE(redone ? game_.redo() : game_.play(model::Move::deal()));
        } else if (records.size() == recordsBefore + 1 && !records.back().isDeal) {
            const model::Move asRecorded = records.back().toMove();
            const model::Move action =
                model::Move::run(asRecorded.from, asRecorded.to, asRecorded.count);
            ASSERT_TRUE(game_.canPlay(action))
                << "the game moved " << int(asRecorded.count) << " from " << int(asRecorded.from)
                << " to " << int(asRecorded.to) << ", which the model does not allow";
            const std::optional<model::Move> played = redone ? game_.redo() : game_.play(action);
            ASSERT_TRUE(played);
            EXPECT_EQ(*played, asRecorded) << "what the move caused differs";
        } else if (records.size() + 1 == recordsBefore) {
            ASSERT_TRUE(game_.undo());
        }
        ASSERT_EQ(records.size(), game_.played().size()) << "undo stacks differ";
        EXPECT_EQ(undos(h_).redoArr.size(), game_.undone().size()) << "redo stacks differ";
        EXPECT_EQ(state(h_).currentScore, game_.score());
        EXPECT_EQ(state(h_).currentMoves, game_.moves());
    }

  private:
    GameHarness& h_;
    model::GameModel game_;
};

// The undo records the scene shows, against those written from the mirror's game model.
void expectSameRecords(const std::vector<UndoMove>& scene, const std::vector<UndoMove>& model,
                       const std::string& where) {
    ASSERT_EQ(scene.size(), model.size()) << where;
    for (size_t i = 0; i < scene.size(); ++i) {
        const UndoMove& a = scene[i];
        const UndoMove& b = model[i];
        const std::string at = where + ", record " + std::to_string(i);
        EXPECT_EQ(a.isDeal, b.isDeal) << at;
        ASSERT_EQ(a.Prr.size(), b.Prr.size()) << at;
        for (size_t k = 0; k < a.Prr.size(); ++k) {
            EXPECT_EQ(a.Prr[k].type, b.Prr[k].type) << at << ", dealt card " << k;
            EXPECT_EQ(a.Prr[k].num, b.Prr[k].num) << at << ", dealt card " << k;
        }
        EXPECT_EQ(a.closedIndex, b.closedIndex) << at;
        EXPECT_EQ(a.memoryGroup, b.memoryGroup) << at;
        EXPECT_EQ(a.dragListCount, b.dragListCount) << at;
        EXPECT_EQ(a.hasOpen, b.hasOpen) << at;
        EXPECT_EQ(a.hasComplete, b.hasComplete) << at;
        EXPECT_EQ(a.completeType, b.completeType) << at;
        EXPECT_EQ(a.isOpen, b.isOpen) << at;
        EXPECT_EQ(a.getCompSuitArray, b.getCompSuitArray) << at;
    }
}

void expectSame(const model::Position& scene, const model::Position& model,
                const std::string& where) {
    for (int c = 0; c < model::kColumns; ++c) {
        EXPECT_TRUE(scene.column(c) == model.column(c)) << where << ": column " << c;
    }
    EXPECT_EQ(scene.dealsLeft(), model.dealsLeft()) << where;
    EXPECT_TRUE(std::equal(scene.stock().begin(), scene.stock().end(), model.stock().begin(),
                           model.stock().end()))
        << where << ": stock";
    ASSERT_EQ(scene.completedRuns(), model.completedRuns()) << where;
    for (int r = 0; r < scene.completedRuns(); ++r) {
        for (int k = 0; k < model::kRunLength; ++k) {
            EXPECT_EQ(scene.completedRun(r)[size_t(k)].identity(),
                      model.completedRun(r)[size_t(k)].identity())
                << where << ": run " << r << " card " << k;
        }
    }
}

// Random play through the real pointer (drags of any card to any column, legal or not, the
// stock, undo, redo), with one and two suits and the mixed-suits switch: after every action the
// scene and the model agree.
TEST(SceneAndModel, AgreeAfterEveryActionOfRandomPlay) {
    struct Run {
        unsigned seed;
        int level;
        bool mixed;
        bool planned;  // the one-suit deal the plain player wins: runs complete, by moves and deals
    };
    int redone = 0;  // over all runs: a won game takes no redo
    for (const Run run : {Run{1, 1, false, true}, Run{2, 2, false, false}, Run{3, 2, true, false},
                          Run{4, 1, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << run.seed);
        GameHarness h;
        h.prefs().setInt("Level", run.level);
        h.prefs().setInt("MixedSuit", run.mixed ? 1 : 0);
        if (run.planned) {
            h.dealDeck(spadeDeck(kWinningDeal));
        } else {
            h.newGame();
        }
        std::mt19937 rng(run.seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        Mirror mirror(h);
        int moves = 0, deals = 0, undone = 0, completions = 0;
        for (int action = 0; action < 300 && !::testing::Test::HasFatalFailure(); ++action) {
            const size_t records = undos(h).undoArr.size();
            bool redo = false;
            const int dealt = table(h).deal_num();
            const int roll = pick(100);
            // A planned deal is first played as the plain player plays it, to its third
            // completed run; then at random, undos of those runs included.
            if (roll < 45 || (run.planned && table(h).completedCount < 3)) {
                // The plain player's move, which builds runs and completes them.
                if (const std::optional<Move> m = greedyMove(h)) {
                    moveRun(h, m->from, m->index, m->to);
                } else if (table(h).deal_num() < 104) {
                    pressStock(h);
                }
            } else if (roll < 75) {
                const int from = pick(10);
                const int n = columnSize(h, from);
                if (n == 0) continue;
                // Mostly a card of the column's movable run, sometimes any face-up one.
                const int start = movableStart(h, from);
                int index = start >= 0 && pick(4) != 0 ? start + pick(n - start) : pick(n);
                int to = pick(10);
                if (pick(3) != 0) {
                    for (int c = 0; c < 10; ++c) {
                        const Poker* last = h.column(c)->getLastPoker();
                        if (c != from && last && last->num == cardAt(h, from, index)->num + 1)
                            to = c;
                    }
                }
                moveRun(h, from, index, to, 1 + pick(5));
            } else if (roll < 88) {
                if (table(h).deal_num() < 104) pressStock(h);
            } else if (undos(h).redoArr.empty() || pick(2) == 0) {
                pressUndo(h);
            } else {
                ASSERT_TRUE(h.pressButton("RedoBtn"));
                redo = true;
            }
            ASSERT_TRUE(settle(h)) << "action " << action;
            mirror.follow(records, redo, dealt);
            moves += undos(h).undoArr.size() > records ? 1 : 0;
            deals += table(h).deal_num() > dealt ? 1 : 0;
            redone += redo && undos(h).undoArr.size() > records ? 1 : 0;
            undone += undos(h).undoArr.size() < records && table(h).deal_num() <= dealt ? 1 : 0;
            completions = std::max(completions, table(h).completedCount);
            expectSame(ScenePosition::of(table(h)), mirror.position(),
                       "after action " + std::to_string(action));
            EXPECT_TRUE(table(h).game.position() == mirror.position())
                << "the scene's game model, after action " << action;
            expectSameRecords(undos(h).undoArr.all(), UndoMove::recordsOf(mirror.game()),
                              "after action " + std::to_string(action));
        }
        EXPECT_GT(moves, 20);
        EXPECT_GT(deals, 1);
        EXPECT_GT(undone, 5);
        if (run.planned) {
            EXPECT_GT(completions, 0);
        }
    }
    EXPECT_GT(redone, 5);
}

}  // namespace
}  // namespace tf
