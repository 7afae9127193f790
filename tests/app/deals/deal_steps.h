#pragma once

// Steps of the tests of numbered deals and the solver: the number pad and the solver window
// through the pointer, and waits for work that runs on other threads.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "assist/solution_finder.h"
#include "assist/solution_player.h"
#include "model/deal_grader.h"
#include "model/deck.h"
#include "model/position.h"
#include "platform/ui/text.h"
#include "shell/deal_number_window.h"
#include "shell/solver_window.h"
#include "state/winnable_deals.h"
#include "table/table_bridge.h"
#include "tests/support/play_driver.h"

namespace tf::deals {

// Steps frames, with a short real pause before each, until `done` holds: a solver's thread
// works in real time while the harness steps game time. False after `seconds` of real time.
template <class F>
bool waitReal(GameHarness& h, F done, double seconds = 60.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        h.step();
    }
    return true;
}

inline DealNumberWindow& pad(GameHarness& h) {
    return *h.game().dealNumberWindow;
}
inline SolutionFinder& finder(GameHarness& h) {
    return *h.game().solutionFinder;
}
inline SolutionPlayer& player(GameHarness& h) {
    return *h.game().solutionPlayer;
}
inline SolverWindow& solverWindow(GameHarness& h) {
    return *h.game().solverWindow;
}

// Opens the new-game window and the number pad over it.
inline void openPad(GameHarness& h) {
    play::openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton("DealByNumber"));
    h.advance(0.35f);
    ASSERT_TRUE(pad(h).node().activeSelf());
}

// Presses the pad's keys for `digits`, then Play when asked to.
inline void typeOnPad(GameHarness& h, const std::string& digits, bool thenPlay = true) {
    for (const char c : digits) ASSERT_TRUE(h.pressButton(std::string("Key") + c)) << c;
    if (thenPlay) {
        ASSERT_TRUE(h.pressButton("KeyPlay"));
    }
}

// Deals `number` through the pad and lets the opening settle.
inline void dealByNumber(GameHarness& h, int64_t number) {
    openPad(h);
    if (::testing::Test::HasFatalFailure()) return;
    typeOnPad(h, std::to_string(number));
    h.advance(2.5f);
    ASSERT_TRUE(play::settle(h));
}

// " · Easy": how a deal's grade follows its number and level in the windows.
inline std::string gradeSuffix(int64_t number, int level, bool mixed = false) {
    const model::Position p = model::Position::opening(*model::Deck::forDeal(number, level));
    return " \u00B7 " +
           std::string(model::DealGrader::name(model::DealGrader::grade(p, level, mixed).grade));
}

inline std::string text(const pf::Text* t) {
    return t && t->node().activeInHierarchy() ? t->text() : std::string();
}

// Six Spade runs on the pile and the stock spent. The table wins, but the Four of column 6
// onto the Five of column 2 turns up a King that buries the last Ace of a run for good: no
// move is left after it.
inline model::Position oneMoveFromLost() {
    const char* columns[10] = {
        "-Ks As",     "5s",        "Js As", "-Qs -Js Ts", "-6s -9s 7s",
        "-3s -Ks 4s", "-Qs 8s 2s", "8s 4s", "2s",         "5s 9s 6s Ts 3s 7s"};
    model::Position p;
    for (int c = 0; c < 10; ++c) {
        const std::string t = columns[c];
        for (size_t i = 0; i < t.size(); i += 3) {
            const bool up = t[i] != '-';
            if (!up) ++i;
            const int rank = static_cast<int>(std::string("A23456789TJQK").find(t[i])) + 1;
            p.column(c).push(model::Card(model::Suit::Spade, rank, up));
        }
    }
    model::CompletedRun run{};
    for (int r = 0; r < 13; ++r) run[size_t(r)] = model::Card(model::Suit::Spade, r + 1, true);
    for (int r = 0; r < 6; ++r) p.addCompletedRun(run);
    return p;
}
inline constexpr int kLosingFrom = 5, kLosingTo = 1;
inline model::Position lostTable() {
    model::Position p = oneMoveFromLost();
    model::Move m = model::Move::run(kLosingFrom, kLosingTo, 1);
    p.apply(m, false);
    return p;
}

// A game laid on the table as the position holds it (no undo behind it).
inline void layOut(GameHarness& h, const model::Position& p) {
    h.newGame();
    TableBridge::layOut(play::table(h), p);
    h.step();
}

// Presses the table's solver button and waits for the verdict.
inline void askSolver(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("SolverEntry"));
    ASSERT_TRUE(solverWindow(h).node().activeSelf());
    ASSERT_TRUE(waitReal(h, [&] { return !finder(h).working(); }));
    h.advance(0.3f);
}

}  // namespace tf::deals
