#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assist/hint_manager.h"
#include "model/line.h"
#include "platform/core/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "state/save_system.h"
#include "state/win_window.h"
#include "tests/app/deals/deal_steps.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/scene_position.h"

namespace tf {
namespace {

using namespace play;
using namespace deals;
using State = SolutionFinder::State;

std::string verdict(GameHarness& h) {
    return text(solverWindow(h).verdictTxt);
}
std::string detail(GameHarness& h) {
    return text(solverWindow(h).detailTxt);
}

TEST(Solver, AGameInProgressCanStillBeWonAndTheNextMoveIsShownAsAHint) {
    GameHarness h;
    dealByNumber(h, 5);
    ASSERT_FALSE(HasFatalFailure());
    moveTop(h, 3, 1);  // the line's own first move: Four of column 4 onto the Five of column 2
    ASSERT_TRUE(settle(h));
    askSolver(h);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(verdict(h), SolverWindow::kCanWin);
    const SolutionFinder::Answer a = finder(h).answer();
    ASSERT_EQ(a.state, State::Winnable);
    EXPECT_EQ(detail(h), "A winning line of " + std::to_string(a.moves) + " moves from here.");
    const std::optional<std::vector<model::Move>> line = finder(h).lineFromHere();
    ASSERT_TRUE(line);
    EXPECT_EQ(static_cast<int>(line->size()), a.moves);
    EXPECT_TRUE(model::Line::wins(ScenePosition::of(table(h)), *line, false));
    const model::Move next = line->front();
    ASSERT_FALSE(next.isDeal());

    // Shown through the hint display once the window has gone.
    ASSERT_TRUE(h.pressButton("NextMove"));
    h.advance(0.3f);
    HintManager& hints = *h.game().hintManager;
    EXPECT_TRUE(hints.isHintting);
    ASSERT_EQ(hints.hintArr.size(), 1u);
    EXPECT_EQ(hints.hintArr[0].i, next.from);
    EXPECT_EQ(hints.hintArr[0].K, next.to);
    EXPECT_EQ(static_cast<int>(hints.hintArr[0].moveList.size()), next.count);
    ASSERT_TRUE(settle(h));

    // Played by the player, the line goes on: the next question is answered without a solve.
    moveRun(h, next.from, columnSize(h, next.from) - next.count, next.to);
    ASSERT_TRUE(settle(h));
    finder(h).ask();
    EXPECT_EQ(finder(h).answer().state, State::Winnable);
    EXPECT_EQ(finder(h).answer().moves, a.moves - 1);
}

// When the line's next step is a deal, the hint points at the stock as the hint button does.
TEST(Solver, ADealNextIsShownOnTheStock) {
    GameHarness h;
    dealByNumber(h, 5);
    ASSERT_FALSE(HasFatalFailure());
    askSolver(h);
    ASSERT_TRUE(h.pressButton("SolverClose"));
    h.advance(0.4f);
    std::optional<std::vector<model::Move>> line = finder(h).lineFromHere();
    ASSERT_TRUE(line);
    // The player follows the line up to its first deal.
    while (!line->front().isDeal()) {
        const model::Move m = line->front();
        moveRun(h, m.from, columnSize(h, m.from) - m.count, m.to);
        ASSERT_TRUE(settle(h));
        line = finder(h).lineFromHere();
        ASSERT_TRUE(line) << "the table left the line";
    }
    const int hint2 = countOneShots(h, "hint2");
    askSolver(h);
    ASSERT_TRUE(h.pressButton("NextMove"));
    h.advance(0.5f);
    EXPECT_EQ(countOneShots(h, "hint2"), hint2 + 1);
    EXPECT_TRUE(state(h).notbarActive);
    EXPECT_EQ(state(h).notTxt->text(), HintManager::kAskForMoreCards);
}

TEST(Solver, NoWinFromHereTellsHowManyUndosLeadBack) {
    GameHarness h;
    layOut(h, oneMoveFromLost());
    // Nothing to undo yet: the table is laid, not played.
    askSolver(h);
    EXPECT_EQ(verdict(h), SolverWindow::kCanWin);
    ASSERT_TRUE(h.pressButton("SolverClose"));
    h.advance(0.4f);

    moveTop(h, kLosingFrom, kLosingTo);
    ASSERT_TRUE(settle(h));
    askSolver(h);
    EXPECT_EQ(verdict(h), SolverWindow::kNoWin);
    EXPECT_EQ(detail(h), "1 undo leads back to a winnable position.");
    EXPECT_EQ(finder(h).answer().undosBack, 1);
    EXPECT_FALSE(solverWindow(h).nextMoveBtn->activeInHierarchy());
    EXPECT_FALSE(solverWindow(h).watchBtn->activeInHierarchy());
    EXPECT_EQ(text(solverWindow(h).undoCaption), "Undo 1 Move");

    // Taken back from the window, the way found from there is known at once.
    ASSERT_TRUE(h.pressButton("UndoBack"));
    ASSERT_GE(framesUntil(h, [&] { return player(h).playing(); }), 0);
    ASSERT_GE(framesUntil(h, [&] { return !player(h).playing(); }), 0);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, 0);
    EXPECT_TRUE(undos(h).undoArr.empty());
    finder(h).ask();
    EXPECT_EQ(finder(h).answer().state, State::Winnable);
}

// An earlier position the budget could not settle is no loss: looking back says only what it
// proved.
TEST(Solver, LookingBackDoesNotCountAnUndecidedPositionAsLost) {
    GameHarness h;
    layOut(h, oneMoveFromLost());
    moveTop(h, kLosingFrom, kLosingTo);
    ASSERT_TRUE(settle(h));
    finder(h).backBudget.nodes = 1;  // the winnable position one undo back goes undecided
    askSolver(h);
    ASSERT_FALSE(HasFatalFailure());
    const SolutionFinder::Answer a = finder(h).answer();
    ASSERT_EQ(a.state, State::Lost);
    EXPECT_EQ(a.lookedBack, 1);
    EXPECT_EQ(a.undecidedBack, 1);
    EXPECT_EQ(a.undosBack, -1);
    EXPECT_EQ(verdict(h), SolverWindow::kNoWin);  // the table itself was proved lost
    EXPECT_EQ(detail(h), "I could not decide in time whether the last 1 undo leads back to a win.");
    EXPECT_FALSE(solverWindow(h).undoBtn->activeInHierarchy());

    // Some proved, some not: the count of the proved ones only.
    SolutionFinder::Answer some = a;
    some.lookedBack = 5;
    some.undecidedBack = 2;
    EXPECT_EQ(SolverWindow::detail(some),
              "No win after 3 of the last 5 undos; I could not decide the rest in time.");
    some.undecidedBack = 0;
    EXPECT_EQ(SolverWindow::detail(some), "No winnable position within the last 5 undos.");
}

TEST(Solver, ALostTableWithNothingToUndoSaysSo) {
    GameHarness h;
    layOut(h, lostTable());
    askSolver(h);
    EXPECT_EQ(verdict(h), SolverWindow::kNoWin);
    EXPECT_EQ(detail(h), "And there is no move to undo.");
}

// Out of budget is no loss: the window says it could not decide, and Keep Thinking asks again
// with more time while the window stays open.
TEST(Solver, AnUndecidedAnswerIsNoLossAndKeepThinkingGoesOn) {
    GameHarness h;
    dealByNumber(h, 5);
    ASSERT_FALSE(HasFatalFailure());
    finder(h).budget.nodes = 1;  // spent at the first position reached
    askSolver(h);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(finder(h).answer().state, State::Undecided);
    EXPECT_EQ(verdict(h), SolverWindow::kNoVerdict);
    EXPECT_NE(detail(h).find("seconds were not enough"), std::string::npos) << detail(h);
    SolverWindow& w = solverWindow(h);
    EXPECT_TRUE(w.thinkBtn->activeSelf());
    EXPECT_FALSE(w.undoBtn->activeSelf());
    EXPECT_FALSE(w.watchBtn->activeSelf());

    finder(h).budget = SolutionFinder::limits();
    ASSERT_TRUE(h.pressButton("KeepThinking"));
    EXPECT_TRUE(w.node().activeSelf());
    ASSERT_TRUE(waitReal(h, [&] { return !finder(h).working(); }));
    h.advance(0.3f);
    EXPECT_EQ(verdict(h), SolverWindow::kCanWin);
    EXPECT_EQ(finder(h).answer().thought, 2 * SolutionFinder::limits().time);
    EXPECT_FALSE(w.thinkBtn->activeSelf());
    EXPECT_TRUE(w.watchBtn->activeSelf());
}

// Watching the line: every step as a player's own, to the eighth run and the win window.
TEST(Solver, WatchItWinPlaysTheLineToAWin) {
    GameHarness h;
    dealByNumber(h, 8);
    ASSERT_FALSE(HasFatalFailure());
    askSolver(h);
    ASSERT_EQ(finder(h).answer().state, State::Winnable);
    const std::optional<std::vector<model::Move>> line = finder(h).lineFromHere();
    ASSERT_TRUE(line);
    int runMoves = 0;
    for (const model::Move& m : *line) runMoves += m.isDeal() ? 0 : 1;
    ASSERT_TRUE(h.pressButton("WatchItWin"));
    h.advance(0.4f);
    EXPECT_TRUE(player(h).playing());
    ASSERT_GE(framesUntil(
                  h, [&] { return table(h).gameWon(); }, 60 * 60 * 4),
              0);
    EXPECT_EQ(player(h).played(), line->size());
    h.advance(4.f);
    EXPECT_FALSE(player(h).playing());
    EXPECT_TRUE(state(h).GameWin);
    EXPECT_TRUE(h.game().winWindow->Window->activeSelf());
    EXPECT_EQ(text(h.game().winWindow->dealTxt), "Deal 8 \u00B7 One Suit" + gradeSuffix(8, 1));
    // Every move counted as the player's own: one point less each, a hundred more a run.
    EXPECT_EQ(state(h).currentMoves, runMoves);
    EXPECT_EQ(state(h).currentScore, 500 - runMoves + 8 * 100);
    // But the win is the solver's: played, not won, no record; the panel says why.
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 1);
    EXPECT_EQ(h.prefs().getInt("GamesWon0"), 0);
    EXPECT_EQ(h.prefs().getInt("GamesLost0"), 0);
    for (const char* record : {"HighScore0", "BestMoves0", "BestTime0", "BestStreak0"})
        EXPECT_FALSE(h.prefs().hasKey(record)) << record;
    const WinWindow& w = *h.game().winWindow;
    EXPECT_EQ(text(w.titleTxt), WinWindow::kWatchedTitle);
    EXPECT_EQ(text(w.noteTxt), WinWindow::kWatchedNote);
    EXPECT_EQ(text(w.YourMoves), std::to_string(runMoves));
    EXPECT_EQ(text(w.HighScore) + text(w.BestMoves) + text(w.BestTime), "---") << "no records yet";
}

// The last run of a game split over two columns: King to Three on column 1, the Two on column
// 3, the Ace on column 2. Two moves win it.
std::string twoMovesFromTheWin() {
    files::Json j = files::lastRunGame(500, 40);
    files::Json& groups = j["ListOfSavedGroupPokers"];
    files::Json two = groups[0]["ListOfSavedPokers"].back();
    groups[0]["ListOfSavedPokers"].erase(groups[0]["ListOfSavedPokers"].size() - 1);
    two["cardRow"] = 2;
    two["cardColumn"] = 0;
    two["localPositionY"] = 0.f;
    two["localPositionZ"] = 0.f;
    groups[2]["ListOfSavedPokers"].push_back(two);
    j["groupPokersCount"][0] = 11;
    j["groupPokersCount"][2] = 1;
    return j.dump();
}

// The player's own moves from anywhere on the way: the Ace onto the Two, the two onto the Three.
void finishByHand(GameHarness& h) {
    while (!table(h).gameWon()) {
        if (columnSize(h, 1) == 1) {
            moveTop(h, 1, columnSize(h, 0) == 12 ? 0 : 2);
        } else {
            ASSERT_EQ(columnSize(h, 2), 2);
            moveRun(h, 2, 0, 0);
        }
        ASSERT_TRUE(settle(h));
    }
}

// Any step Watch It Win plays makes the game no win of the player's, whoever plays the rest,
// and the mark stays with that game through a save and a relaunch; a fresh deal is the
// player's own again.
TEST(Solver, AGameWatchItWinPlayedInCountsAsPlayedNotWon) {
    struct Case {
        const char* name;
        bool watch;     // Watch It Win plays the first of the two moves
        bool relaunch;  // then the game is saved and resumed in a new run
        bool counted;
    };
    for (const Case c : {Case{"the player's own", false, false, true},
                         Case{"one step watched", true, false, false},
                         Case{"one step watched, saved and resumed", true, true, false}}) {
        SCOPED_TRACE(c.name);
        play::DataFolder dir;
        files::writeSave(dir.path(), twoMovesFromTheWin());
        auto resume = [](GameHarness& h) {
            startThroughWindow(h, "LoadLastSavedGame", 1.5f);
            ASSERT_EQ(table(h).completedCount, 7);
            ASSERT_TRUE(settle(h));
        };
        std::optional<GameHarness> h(std::in_place, dir.options());
        ASSERT_NO_FATAL_FAILURE(resume(*h));
        if (c.watch) {
            askSolver(*h);
            ASSERT_EQ(finder(*h).answer().state, State::Winnable);
            ASSERT_TRUE(h->pressButton("WatchItWin"));
            ASSERT_GE(framesUntil(
                          *h, [&] { return player(*h).played() >= 1; }, 600),
                      0);
            // Stopped by the window going to the background: the game is written there.
            h->goToBackground();
            h->step();
            h->comeBack();
            ASSERT_TRUE(settle(*h));
            ASSERT_FALSE(table(*h).gameWon());
        }
        if (c.relaunch) {
            h->quitApp();
            h.reset();
            h.emplace(dir.options());
            ASSERT_NO_FATAL_FAILURE(resume(*h));
        }
        ASSERT_NO_FATAL_FAILURE(finishByHand(*h));
        h->advance(4.f);
        ASSERT_TRUE(state(*h).GameWin);
        EXPECT_EQ(h->prefs().getInt("GamesWon0"), c.counted ? 1 : 0);
        EXPECT_EQ(h->prefs().hasKey("BestMoves0"), c.counted);
        EXPECT_EQ(h->prefs().getInt("CurrentStreak0"), c.counted ? 1 : 0);
        EXPECT_EQ(h->game().winWindow->noteTxt->node().activeSelf(), !c.counted);
        EXPECT_EQ(text(h->game().winWindow->titleTxt),
                  c.counted ? WinWindow::kWonTitle : WinWindow::kWatchedTitle);
        // The note stands inside the panel, between the deal's line and the buttons.
        const WinWindow& w = *h->game().winWindow;
        if (!c.counted) {
            const pf::Rect panel = w.Popup->node().worldRect();
            const pf::Rect note = w.noteTxt->node().worldRect();
            const pf::Rect deal = w.dealTxt->node().worldRect();
            const pf::Rect button = w.node().find("NewGameBtn")->worldRect();
            EXPECT_GE(note.x, panel.x);
            EXPECT_LE(note.x + note.w, panel.x + panel.w);
            EXPECT_LE(note.y + note.h, deal.y);
            EXPECT_GE(note.y, button.y + button.h);
        }
        if (!c.counted) {
            ASSERT_TRUE(h->pressButton("NewGameBtn"));
            h->advance(0.4f);
            ASSERT_TRUE(h->pressButton("RandomShuffle"));
            h->advance(2.5f);
            EXPECT_FALSE(h->prefs().hasKey("WatchedDeck"));
        }
    }
}

// Any press or key stops the watching and leaves a normal game: a key that acts does what it
// always does, and nothing more is played.
TEST(Solver, WatchItWinStopsAtAnyInput) {
    enum class Then { OnTheLine, QuitAsks, OffTheLine };
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> input;
        Then then;
    };
    // A press and release on the first card that can move: tap-to-move sends it on.
    auto tapACard = [](GameHarness& h) {
        for (int c = 0; c < 10; ++c) {
            if (const int i = movableStart(h, c); i >= 0) {
                h.tap(grip(h, cardAt(h, c, i)));
                return;
            }
        }
        ADD_FAILURE() << "no card to tap";
    };
    const Case cases[] = {
        {"a press on the table",
         [](GameHarness& h) {
             h.tap({0.f, 0.f, 0.f});
         },
         Then::OnTheLine},
        {"the back key", [](GameHarness& h) { h.backKey(); }, Then::QuitAsks},
        {"the redo key", [](GameHarness& h) { h.typeKey(pf::Key::Y, {pf::Key::Ctrl}); },
         Then::OnTheLine},
        {"the arrow keys", [](GameHarness& h) { h.typeKey(pf::Key::Right); }, Then::OnTheLine},
        {"a tap that moves a card", tapACard, Then::OffTheLine},
        {"the window minimised",
         [](GameHarness& h) {
             h.goToBackground();
             h.step();
             h.comeBack();
         },
         Then::OnTheLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        dealByNumber(h, 3);
        ASSERT_FALSE(HasFatalFailure());
        askSolver(h);
        ASSERT_TRUE(h.pressButton("WatchItWin"));
        ASSERT_GE(framesUntil(
                      h, [&] { return player(h).played() >= 4; }, 600),
                  0);
        ASSERT_TRUE(player(h).playing());
        c.input(h);
        EXPECT_FALSE(player(h).playing());
        ASSERT_TRUE(settle(h));
        const int moves = state(h).currentMoves;
        h.advance(3.f);
        EXPECT_EQ(state(h).currentMoves, moves) << "a move was played after the stop";
        if (c.then == Then::QuitAsks) {
            // The back key did what it always does: the quit window asks.
            ASSERT_TRUE(h.pressButton("QuitNo"));
            h.advance(0.5f);
        }
        if (c.then == Then::OffTheLine) {
            // The player's own move is on the record and can be taken back.
            ASSERT_TRUE(h.pressButton("UndoBtn"));
            ASSERT_TRUE(settle(h));
            EXPECT_EQ(state(h).currentMoves, moves - 1);
            continue;
        }
        // The game goes on in the player's hands: the rest of the line still wins from here,
        // and its next move is the player's to make.
        const std::optional<std::vector<model::Move>> rest = finder(h).lineFromHere();
        ASSERT_TRUE(rest && !rest->empty());
        const model::Move next = rest->front();
        if (next.isDeal()) {
            pressStock(h);
        } else {
            moveRun(h, next.from, columnSize(h, next.from) - next.count, next.to);
        }
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(state(h).currentMoves, moves + (next.isDeal() ? 0 : 1));
    }
}

// The table's solver button sits by the stock (above it, or beside it where the pile leaves no
// room above), clear of the dock and inside the screen, at the sizes the window is first given
// and at every size it is turned to after.
TEST(Solver, TheButtonStaysByTheStockAtEverySize) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{540, 960}, {1280, 800}, {1920, 1080}, {1080, 1920}, {600, 1200}};
    auto expectByTheStock = [](GameHarness& h, const std::string& when) {
        SCOPED_TRACE(when);
        const pf::Node& entry = *finder(h).entry;
        ASSERT_TRUE(entry.activeInHierarchy());
        const pf::Rect r = entry.worldRect();
        EXPECT_TRUE(solverByTheStock(h));
        const pf::Rect dock = state(h).Dock->worldRect();
        EXPECT_GT(r.y, dock.y + dock.h) << "clear of the dock";
        EXPECT_TRUE(h.pressButton("SolverEntry")) << "pressable";
        h.advance(0.4f);
        EXPECT_TRUE(solverWindow(h).node().activeSelf());
        ASSERT_TRUE(h.pressButton("SolverClose"));
        h.advance(0.4f);
    };
    for (const Size first : sizes) {
        GameHarness h({.width = first.w, .height = first.h});
        h.newGame();
        expectByTheStock(h, "first " + std::to_string(first.w) + "x" + std::to_string(first.h));
        for (const Size then : sizes) {
            h.resize(then.w, then.h);
            expectByTheStock(h, std::to_string(first.w) + "x" + std::to_string(first.h) + " then " +
                                    std::to_string(then.w) + "x" + std::to_string(then.h));
        }
    }
}

// Seven completed runs (the most a game in progress has) reach far down the margin of a wide
// window: the button stays clear of them, by the stock.
TEST(Solver, TheButtonKeepsClearOfTheCompletedRuns) {
    // Seven runs on the pile and the last thirteen Spades spread out, the stock spent.
    model::Position p;
    for (int r = 1; r <= 13; ++r)
        p.column((r - 1) % 10).push(model::Card(model::Suit::Spade, r, true));
    model::CompletedRun run{};
    for (int r = 0; r < 13; ++r) run[size_t(r)] = model::Card(model::Suit::Spade, r + 1, true);
    for (int r = 0; r < 7; ++r) p.addCompletedRun(run);
    DataFolder dir;
    {
        GameHarness h(dir.options());
        layOut(h, p);
        h.quitApp();
    }
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 800}, Size{1920, 1080}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        GameHarness::Options o = dir.options();
        o.width = size.w;
        o.height = size.h;
        GameHarness h(o);
        startThroughWindow(h, "LoadLastSavedGame");
        ASSERT_EQ(table(h).completedCount, 7);
        const pf::Rect r = finder(h).entry->worldRect();
        int shown = 0;
        for (const pf::Node* pic : h.game().saveSystem->completedPokerList) {
            if (!pic->activeInHierarchy()) continue;
            ++shown;
            const pf::Rect b = pic->get<pf::SpriteRenderer>()->bounds();
            const pf::Vec2 lo = h.worldToScreen({b.x, b.y, 0.f});
            const pf::Vec2 hi = h.worldToScreen({b.x + b.w, b.y + b.h, 0.f});
            const bool apart = r.x + r.w <= lo.x || hi.x <= r.x || r.y + r.h <= lo.y || hi.y <= r.y;
            EXPECT_TRUE(apart) << "clear of the run at (" << lo.x << ", " << lo.y << ")";
        }
        ASSERT_GT(shown, 0) << "no pile shown";
        EXPECT_GT(r.h, 0.f);
        EXPECT_TRUE(h.pressButton("SolverEntry")) << "pressable";
    }
}

// Enter presses the solver window's main button: the next move of a winnable game, the undos
// back of a lost one.
TEST(Solver, EnterPressesTheWindowsMainButton) {
    GameHarness h;
    layOut(h, oneMoveFromLost());
    askSolver(h);
    ASSERT_EQ(verdict(h), SolverWindow::kCanWin);
    h.typeKey(pf::Key::Enter);
    h.advance(0.5f);
    EXPECT_FALSE(solverWindow(h).node().activeSelf());
    EXPECT_TRUE(h.game().hintManager->isHintting) << "the next move is shown";
    ASSERT_TRUE(settle(h));

    moveTop(h, kLosingFrom, kLosingTo);
    ASSERT_TRUE(settle(h));
    askSolver(h);
    ASSERT_EQ(verdict(h), SolverWindow::kNoWin);
    h.typeKey(pf::Key::Enter);
    ASSERT_GE(framesUntil(
                  h, [&] { return player(h).playing(); }, 60),
              0);
    ASSERT_GE(framesUntil(
                  h, [&] { return !player(h).playing(); }, 600),
              0);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, 0) << "the move was taken back";
}

// A question about a table that changes before the answer comes is dropped.
TEST(Solver, AQuestionIsDroppedWhenTheTableChanges) {
    GameHarness h;
    h.prefs().setInt("Level", 3);
    dealByNumber(h, 42);  // takes the solver seconds
    ASSERT_FALSE(HasFatalFailure());
    finder(h).ask();
    h.step();
    ASSERT_EQ(finder(h).answer().state, State::Solving);
    pressStock(h);
    h.step();
    EXPECT_EQ(finder(h).answer().state, State::Idle);
    ASSERT_TRUE(settle(h));

    // And when the window that asked closes.
    ASSERT_TRUE(h.pressButton("SolverEntry"));
    h.advance(0.4f);
    ASSERT_EQ(finder(h).answer().state, State::Solving);
    ASSERT_TRUE(h.pressButton("SolverClose"));
    h.advance(0.4f);
    EXPECT_FALSE(finder(h).working());
}

}  // namespace
}  // namespace tf
