// The player's actions on the table: a deal from the stock, a drop of a run, and undoing a move
// and a deal. Each times the call (or the frame) that does the work; the animations it starts
// run untimed between iterations (a fixed number of them: the untimed frames are most of the
// run). Allocation counters are per action.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_scene.h"
#include "assist/hint.h"
#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "platform/tween/tween_engine.h"
#include "state/game_manager.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"

namespace tf::bench {
namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double timed(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void perAction(benchmark::State& state, uint64_t allocs) {
    state.counters["allocs/action"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

bool topIsDeal(const UndoManager* um) {
    return um->can_undo && !um->undoArr.empty() && um->undoArr.back().isDeal;
}

void BM_DealFromStock(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    DealManager* dm = t.harness().game().dealManager;
    UndoManager* um = t.harness().game().undoManager;
    uint64_t allocs = 0;
    for (auto _ : state) {
        if (!t.stockReady()) {
            state.SkipWithError("the stock is not ready");
            break;
        }
        AllocCounter::Scope a;
        state.SetIterationTime(timed([&] { dm->deal(); }));
        allocs += a.now();
        t.settle(1.f);
        if (!topIsDeal(um)) {
            state.SkipWithError("the deal left no undo record");
            break;
        }
        um->undo();
        t.settle(0.2f);
    }
    perAction(state, allocs);
}
BENCHMARK(BM_DealFromStock)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_UndoDeal(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    DealManager* dm = t.harness().game().dealManager;
    UndoManager* um = t.harness().game().undoManager;
    uint64_t allocs = 0;
    for (auto _ : state) {
        dm->deal();
        t.settle(1.f);
        if (!topIsDeal(um)) {
            state.SkipWithError("the deal left no undo record");
            break;
        }
        AllocCounter::Scope a;
        state.SetIterationTime(timed([&] { um->undo(); }));
        allocs += a.now();
        t.settle(0.2f);
    }
    perAction(state, allocs);
}
BENCHMARK(BM_UndoDeal)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// Picks up the 8 on column 0 and carries it over the 9 on column 1, pointer still held.
bool carryEightOntoNine(BenchTable& t, pf::Vec2& over) {
    GameHarness& h = t.harness();
    const Poker* eight = h.column(0)->getLastPoker();
    const Poker* nine = h.column(BenchTable::kRunColumn)->getLastPoker();
    if (!eight || !nine || eight->num != 8 || nine->num != 9) return false;
    pf::Vec2 from, to;
    if (!t.screenPointOn(eight, from) || !t.screenPointOn(nine, to)) return false;
    h.pointerDownScreen(from);
    for (int i = 1; i <= 6; ++i) {
        const float k = static_cast<float>(i) / 6.f;
        h.pointerMoveScreen(
            {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k - 40.f * k});
    }
    over = {to.x, to.y - 40.f};
    return h.game().gameManager->isDrag;
}

// The frame in which the pointer lets go of a card over a column that takes it: the move, its
// score, its undo record and the flip of the card it uncovered.
void BM_DropMove(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    UndoManager* um = t.harness().game().undoManager;
    uint64_t allocs = 0;
    for (auto _ : state) {
        pf::Vec2 over;
        if (!carryEightOntoNine(t, over)) {
            state.SkipWithError("could not carry the 8 over the 9");
            break;
        }
        t.harness().ctx().input.pointerUp(over);
        AllocCounter::Scope a;
        state.SetIterationTime(timed([&] { t.frame(); }));
        allocs += a.now();
        t.settle(0.5f);
        if (um->undoArr.empty() || um->undoArr.back().isDeal) {
            state.SkipWithError("the drop made no move");
            break;
        }
        um->undo();
        t.settle(0.6f);
    }
    perAction(state, allocs);
}
BENCHMARK(BM_DropMove)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// A move from the frame in which the pointer lets go to the frame in which the table is at
// rest again (the uncovered card has turned): the sum of those frames' costs.
void BM_DropToRest(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    GameHarness& h = t.harness();
    UndoManager* um = h.game().undoManager;
    int frames = 0;
    for (auto _ : state) {
        pf::Vec2 over;
        if (!carryEightOntoNine(t, over)) {
            state.SkipWithError("could not carry the 8 over the 9");
            break;
        }
        h.ctx().input.pointerUp(over);
        frames = 0;
        state.SetIterationTime(timed([&] {
            do {
                t.frame();
                ++frames;
            } while (
                (h.scene().motions().activeCount() > 0 || h.game().gameController->isRemoving) &&
                frames < 600);
        }));
        if (um->undoArr.empty() || um->undoArr.back().isDeal) {
            state.SkipWithError("the drop made no move");
            break;
        }
        um->undo();
        t.settle(0.6f);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DropToRest)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Undo of a move: the call that takes the run off its column and starts it flying back.
void BM_UndoMove(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    UndoManager* um = t.harness().game().undoManager;
    uint64_t allocs = 0;
    int framesBack = 0;
    for (auto _ : state) {
        pf::Vec2 over;
        if (!carryEightOntoNine(t, over)) {
            state.SkipWithError("could not carry the 8 over the 9");
            break;
        }
        t.harness().pointerUpScreen(over);
        t.settle(0.5f);
        if (um->undoArr.empty() || um->undoArr.back().isDeal || !um->can_undo) {
            state.SkipWithError("the drop made no move");
            break;
        }
        AllocCounter::Scope a;
        state.SetIterationTime(timed([&] { um->undo(); }));
        allocs += a.now();
        framesBack = 0;
        while (um->isUnDoing && framesBack < 600) {
            t.frame();
            ++framesBack;
        }
        t.settle(0.3f);
    }
    perAction(state, allocs);
    state.counters["frames to rest"] = framesBack;
}
BENCHMARK(BM_UndoMove)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf::bench

namespace tf::bench {
namespace {

// The hint button's search of every move on a full table (104 cards in the columns), through
// the scene: the table read as a position, the model's search, the hints as the scene's cards.
void BM_HintSearch(benchmark::State& state) {
    BenchTable t;
    if (!t.fullTable()) {
        state.SkipWithError("the table could not be laid");
        return;
    }
    HintManager* hm = t.harness().game().hintManager;
    size_t found = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        AllocCounter::Scope a;
        hm->searchHints();
        allocs += a.now();
        found = hm->hintArr.size();
        benchmark::DoNotOptimize(hm->hintArr.data());
    }
    state.counters["hints"] = static_cast<double>(found);
    perAction(state, allocs);
}
BENCHMARK(BM_HintSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf::bench
