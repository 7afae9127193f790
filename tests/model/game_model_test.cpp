#include "model/game_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/deck.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using test::columnTexts;
using test::table;

const char* const kKingToTwo = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s";

std::string join(const char* a, const char* b) {
    return std::string(a) + " " + b;
}

// A table where column 1's Ace completes column 0's run, column 2's 4h goes on 5c, and the
// stock's one deal puts an Ace on column 3's King-to-Two.
Position runsTable() {
    return table({join("-9d", kKingToTwo), "-8d As", "-7d 4h", kKingToTwo, "5c"},
                 "2d 3d 4d As 5d 6d 7d 8d 9d Td");
}

struct ScoreStep {
    const char* what;
    Move action;
    bool undo;
    int score;
    int moves;
};

// The score and moves after each step: -1 and +1 per move, +100 per completed run, a deal
// repeats the last entry, undo gives back the entry before.
TEST(GameModel, ScoresEveryStepAndUndoGivesTheScoreBack) {
    GameModel g;
    g.start(runsTable(), 1, false);
    EXPECT_EQ(g.score(), 500);
    EXPECT_EQ(g.moves(), 0);
    const std::vector<ScoreStep> steps = {
        {"a plain move", Move::run(2, 4, 1), false, 499, 1},
        {"its undo", {}, true, 500, 0},
        {"the move again", Move::run(2, 4, 1), false, 499, 1},
        {"a completing move", Move::run(1, 0, 1), false, 598, 2},
        {"another move", Move::run(1, 0, 1), false, 597, 3},
        {"its undo keeps the run's points", {}, true, 598, 2},
        {"undoing the completing move", {}, true, 499, 1},
        {"a deal", Move::deal(), false, 499 + 100, 1},
    };
    for (const ScoreStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.undo) {
            ASSERT_TRUE(g.undo());
        } else {
            ASSERT_TRUE(g.play(s.action)) << s.what;
        }
        EXPECT_EQ(g.score(), s.score);
        EXPECT_EQ(g.moves(), s.moves);
    }
}

TEST(GameModel, PlayReturnsWhatTheStepCaused) {
    GameModel g;
    g.start(runsTable(), 1, false);
    const std::optional<Move> plain = g.play(Move::run(2, 4, 1));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->flipped);
    EXPECT_EQ(plain->completed, 0);
    const std::optional<Move> completing = g.play(Move::run(1, 0, 1));
    ASSERT_TRUE(completing);
    EXPECT_TRUE(completing->flipped);  // column 1's 8d
    EXPECT_TRUE(completing->completedIn(0));
    EXPECT_TRUE(completing->uncoveredIn(0));  // column 0's 9d
    EXPECT_EQ(g.position().completedRuns(), 1);
    ASSERT_EQ(g.played().size(), 2u);
    EXPECT_EQ(g.played().back(), *completing);
}

TEST(GameModel, RefusedStepChangesNothing) {
    GameModel g;
    g.start(runsTable(), 1, false);
    const Position before = g.position();
    for (const Move m : {Move::run(4, 2, 1), Move::run(0, 0, 1), Move::run(0, 11, 1),
                         Move::run(3, 4, 13), Move::run(2, 4, 0)}) {
        EXPECT_FALSE(g.play(m));
    }
    EXPECT_TRUE(g.position() == before);
    EXPECT_EQ(g.scoreHistory().size(), 1u);
    EXPECT_TRUE(g.played().empty());
    EXPECT_FALSE(g.undo());
    EXPECT_FALSE(g.redo());
}

// A deal that completes a run makes the game before it final: it cannot be undone, and
// neither can what came before it, nor can anything undone be redone.
TEST(GameModel, DealThatCompletesARunEndsTheHistory) {
    GameModel g;
    g.start(runsTable(), 1, false);
    ASSERT_TRUE(g.play(Move::run(2, 4, 1)));
    ASSERT_TRUE(g.play(Move::run(1, 0, 1)));
    ASSERT_TRUE(g.undo());
    ASSERT_TRUE(g.canRedo());
    const std::optional<Move> deal = g.play(Move::deal());
    ASSERT_TRUE(deal);
    EXPECT_TRUE(deal->completedIn(3));
    EXPECT_TRUE(GameModel::endsHistory(*deal));
    EXPECT_FALSE(g.canUndo());
    EXPECT_FALSE(g.canRedo());
    EXPECT_TRUE(g.played().empty());
    EXPECT_EQ(g.score(), 499 + 100);
    // The histories keep their entries (the saved game writes them).
    EXPECT_EQ(g.scoreHistory(), (std::vector<int>{500, 499, 599}));
    EXPECT_EQ(g.moveHistory(), (std::vector<int>{0, 1, 1}));
}

TEST(GameModel, PlainDealCanBeUndoneAndRedone) {
    GameModel g;
    g.start(table({"5c", "4h"}, "2d 3d 4d 5d 6d 7d 8d 9d Td Jd"), 1, false);
    const Position before = g.position();
    const std::optional<Move> deal = g.play(Move::deal());
    ASSERT_TRUE(deal);
    EXPECT_FALSE(GameModel::endsHistory(*deal));
    EXPECT_EQ(g.position().dealsLeft(), 0);
    EXPECT_EQ(g.undo(), deal);
    EXPECT_TRUE(g.position() == before);
    EXPECT_EQ(g.redo(), deal);
    EXPECT_EQ(g.position().dealsLeft(), 0);
    EXPECT_EQ(g.scoreHistory(), (std::vector<int>{500, 500}));
}

TEST(GameModel, NewStepEndsWhatCouldBeRedone) {
    GameModel g;
    g.start(runsTable(), 1, false);
    ASSERT_TRUE(g.play(Move::run(2, 4, 1)));
    ASSERT_TRUE(g.undo());
    EXPECT_EQ(g.undone().size(), 1u);
    ASSERT_TRUE(g.play(Move::run(1, 0, 1)));
    EXPECT_TRUE(g.undone().empty());
    EXPECT_FALSE(g.redo());
}

TEST(GameModel, WonGameTakesNothingBack) {
    GameModel g;
    Position p = table({kKingToTwo, "As"}, "", 7);
    g.start(p, 1, false);
    ASSERT_TRUE(g.play(Move::run(1, 0, 1)));
    ASSERT_TRUE(g.won());
    EXPECT_FALSE(g.canUndo());
    EXPECT_FALSE(g.undo());
    EXPECT_EQ(g.position().completedRuns(), 8);
}

TEST(GameModel, MixedSuitSwitchDecidesCompletion) {
    const Position p = table({"Ks Qh Js Th 9s 8h 7s 6h 5s 4h 3s 2h", "Ac"});
    for (const bool mixed : {false, true}) {
        GameModel g;
        g.start(p, 2, mixed);
        EXPECT_EQ(g.mixedSuit(), mixed);
        const std::optional<Move> m = g.play(Move::run(1, 0, 1));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->completedIn(0), mixed);
    }
    // Flipped mid-game, the switch rules the next completion.
    GameModel g;
    g.start(p, 2, false);
    g.setMixedSuit(true);
    EXPECT_TRUE(g.play(Move::run(1, 0, 1))->completedIn(0));
}

TEST(GameModel, HistoriesOutlastTheirGameAndStopAtTheLimit) {
    GameModel g;
    g.start(runsTable(), 1, false);
    ASSERT_TRUE(g.play(Move::run(2, 4, 1)));
    g.start(runsTable(), 3, true);
    EXPECT_EQ(g.scoreHistory(), (std::vector<int>{500, 499, 500}));
    EXPECT_EQ(g.level(), 3);
    EXPECT_FALSE(g.canUndo());

    // Resumed at the limits, the counts stay there.
    g.resume(runsTable(), 1, false, {}, {-GameModel::kCountLimit}, {GameModel::kCountLimit});
    ASSERT_TRUE(g.play(Move::run(2, 4, 1)));
    EXPECT_EQ(g.score(), -GameModel::kCountLimit);
    EXPECT_EQ(g.moves(), GameModel::kCountLimit);
    g.resume(runsTable(), 1, false, {}, {GameModel::kCountLimit - 50}, {7});
    ASSERT_TRUE(g.play(Move::run(1, 0, 1)));
    EXPECT_EQ(g.score(), GameModel::kCountLimit);
    EXPECT_EQ(g.moves(), 8);
}

TEST(GameModel, ResumedHistoryUndoesToWhereItBegan) {
    GameModel first;
    first.start(runsTable(), 1, false);
    ASSERT_TRUE(first.play(Move::run(2, 4, 1)));
    ASSERT_TRUE(first.play(Move::run(1, 0, 1)));
    GameModel again;
    again.resume(first.position(), 1, false, {first.played().begin(), first.played().end()},
                 first.scoreHistory(), first.moveHistory());
    EXPECT_TRUE(again.undo());
    EXPECT_TRUE(again.undo());
    EXPECT_FALSE(again.canUndo());
    EXPECT_TRUE(again.position() == runsTable());
    EXPECT_EQ(again.score(), 500);
}

// Histories as a damaged file could give them (a step taken back and played again would not
// give the table after it): none is believed, none is taken back out of bounds, and the table
// stays as given.
TEST(GameModel, ResumedHistoryThatDoesNotLeadToTheTableIsDropped) {
    GameModel first;
    first.start(runsTable(), 1, false);
    ASSERT_TRUE(first.play(Move::run(2, 4, 1)));
    const Move real = first.played().back();
    const Position after = first.position();
    auto with = [](Move m, auto change) {
        change(m);
        return m;
    };
    const std::vector<std::vector<Move>> histories = {
        {with(real, [](Move& m) { m.from = 12; })},
        {with(real, [](Move& m) { m.count = 200; })},
        {with(real, [](Move& m) { m.completed = 1u << m.to; })},
        {with(real, [](Move& m) { m.uncovered = 1; })},
        {Move::run(3, 4, 2)},  // 5c 4h is no run to have been moved
        {Move::deal()},        // nothing was dealt
    };
    for (size_t i = 0; i < histories.size(); ++i) {
        SCOPED_TRACE(i);
        GameModel g;
        g.resume(after, 1, false, histories[i], {500, 499}, {0, 1});
        EXPECT_TRUE(g.played().empty());
        EXPECT_FALSE(g.undo());
        EXPECT_TRUE(g.position() == after);
    }
    GameModel g;
    g.resume(after, 1, false, {real}, {500, 499}, {0, 1});
    EXPECT_EQ(g.played().size(), 1u);
}

// Random play of real deals at every level: undoing everything gives back the opening table
// exactly, redoing everything gives back the last one, and the score always follows its rule.
TEST(GameModel, RandomPlayUndoesAndRedoesExactly) {
    for (const int level : {1, 2, 3}) {
        for (const bool mixed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " mixed " << mixed);
            std::mt19937 rng(unsigned(level * 10 + mixed));
            const std::optional<DeckCards> deck = Deck::forDeal(1000 + level, level);
            ASSERT_TRUE(deck);
            GameModel g;
            g.start(Position::opening(*deck), level, mixed);
            Position anchor = g.position();  // where undo can lead back to
            int anchorScore = 500, anchorMoves = 0;
            for (int step = 0; step < 400 && !g.won(); ++step) {
                std::vector<Move> legal;
                for (int from = 0; from < kColumns; ++from) {
                    for (int to = 0; to < kColumns; ++to) {
                        const int n = g.position().column(from).size();
                        for (int count = 1; count <= n; ++count) {
                            if (g.canPlay(Move::run(from, to, count)))
                                legal.push_back(Move::run(from, to, count));
                        }
                    }
                }
                if (g.canPlay(Move::deal()) && rng() % 8 == 0) legal.push_back(Move::deal());
                if (legal.empty()) break;
                if (rng() % 5 == 0 && g.canUndo()) {
                    g.undo();
                    continue;
                }
                const int scoreBefore = g.score(), movesBefore = g.moves();
                const std::optional<Move> m = g.play(legal[rng() % legal.size()]);
                ASSERT_TRUE(m);
                const int runs = GameModel::runsCompleted(*m);
                EXPECT_EQ(g.score(), scoreBefore - (m->isDeal() ? 0 : 1) + 100 * runs);
                EXPECT_EQ(g.moves(), movesBefore + (m->isDeal() ? 0 : 1));
                if (GameModel::endsHistory(*m)) {
                    anchor = g.position();
                    anchorScore = g.score();
                    anchorMoves = g.moves();
                }
            }
            while (g.canRedo()) g.redo();  // the undos the play ended with
            const Position last = g.position();
            const size_t steps = g.played().size();
            while (g.canUndo()) g.undo();
            EXPECT_TRUE(g.position() == anchor);
            EXPECT_EQ(g.score(), anchorScore);
            EXPECT_EQ(g.moves(), anchorMoves);
            EXPECT_EQ(g.undone().size(), steps);
            while (g.canRedo()) g.redo();
            EXPECT_TRUE(g.position() == last) << columnTexts(g.position())[0];
        }
    }
}

}  // namespace
}  // namespace tf::model
