// New Deal with "winnable deals only" beside New Deal without it: the press of the new-game
// window's button, which clears the table, deals the deck of a number (a certified one when the
// switch is on) and starts the opening's flight. The opening and the certifying work in the
// background run untimed between presses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/game_scene.h"
#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "state/winnable_deals.h"
#include "table/game_controller.h"
#include "table/pref_keys.h"

namespace tf::bench {
namespace {

using Clock = std::chrono::steady_clock;

void BM_NewDeal(benchmark::State& state) {
    const bool winnable = state.range(0) == 1;
    const int level = static_cast<int>(state.range(1));
    BenchTable t;
    GameHarness& h = t.harness();
    h.prefs().setInt("Level", level);
    h.prefs().setInt(PrefKey::WinnableOnly, winnable ? 1 : 0);
    NewGameWindow* w = h.game().newGameWindow;
    WinnableDeals* stock = h.game().winnableDeals;
    GameController* gc = h.game().gameController;
    t.openingDeal();
    // One deal at the level first: the faces of its suits are painted when first shown.
    w->show();
    t.settle(0.4f);
    h.prefs().setInt(PrefKey::WinnableOnly, 0);
    w->gameBtn("RandomShuffle");
    t.settle(2.5f);
    h.prefs().setInt(PrefKey::WinnableOnly, winnable ? 1 : 0);
    uint64_t allocs = 0;
    for (auto _ : state) {
        // Certified ahead of need, as a player who waits between deals finds it.
        const auto give = Clock::now() + std::chrono::seconds(60);
        while (winnable && stock->ready(level, false) == 0 && Clock::now() < give) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            t.frame();
        }
        if (winnable && stock->ready(level, false) == 0) {
            state.SkipWithError("no deal was certified in time");
            break;
        }
        w->show();
        t.settle(0.4f);
        const int64_t before = gc->deckNumber;
        AllocCounter::Scope a;
        const auto t0 = Clock::now();
        w->gameBtn("RandomShuffle");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        allocs += a.now();
        if (gc->deckNumber == before || (winnable && h.game().gameManager->notbarActive)) {
            state.SkipWithError("New Deal dealt no new (certified) deal");
            break;
        }
        t.settle(2.5f);
    }
    state.counters["allocs/action"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NewDeal)
    ->ArgNames({"winnable", "level"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 3})
    ->Args({1, 3})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf::bench
