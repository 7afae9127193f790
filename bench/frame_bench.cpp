// One frame's logic with a full table: at rest, while a run is dragged, and while the stock is
// dealt; with the heap allocations each frame makes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/game_scene.h"
#include "assist/undo_manager.h"
#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "platform/core/scene.h"
#include "state/game_manager.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"

namespace tf::bench {
namespace {

void reportAllocs(benchmark::State& state, uint64_t allocs) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// Clock: 0 no move made yet (the game's clock stands), 1 after a move (the clock runs, hidden
// as on a first run), 2 the clock runs and is shown.
bool prepareFullTable(benchmark::State& state, BenchTable& t, bool reportStill = true,
                      int clock = 0) {
    if (clock == 2) {
        t.harness().prefs().setInt("TimeView", 1);
        t.harness().game().gameManager->setInfoView();
    }
    if (!t.fullTable(clock > 0)) {
        state.SkipWithError("the opening move did not happen");
        return false;
    }
    state.counters["cards"] = t.cardsInColumns();
    if (t.cardsInColumns() != 104) {
        state.SkipWithError("the stock did not deal out to 104 cards in the columns");
        return false;
    }
    // Whatever grows once (lists reaching their working size) grows here, not in the loop.
    t.settle(2.f);
    if (reportStill) state.counters["still"] = t.isStill() ? 1 : 0;
    return true;
}

void BM_IdleUpdate(benchmark::State& state) {
    BenchTable t;
    if (!prepareFullTable(state, t, true, static_cast<int>(state.range(0)))) return;
    AllocCounter::Scope allocs;
    for (auto _ : state) t.frame();
    reportAllocs(state, allocs.now());
    state.counters["components"] = static_cast<double>(t.harness().scene().components().size());
    state.counters["nodes"] = static_cast<double>(t.harness().scene().nodeCount());
}
BENCHMARK(BM_IdleUpdate)->DenseRange(0, 2)->ArgName("clock");

// The idle frame as the desktop loop runs it: logic, then the draw that is skipped because
// nothing changed (collecting the draw list and comparing its signature).
void BM_IdleFrameWithSkippedDraw(benchmark::State& state) {
    BenchTable t;
    if (!prepareFullTable(state, t, true, static_cast<int>(state.range(0)))) return;
    AllocCounter::Scope allocs;
    const long long presentedBefore = t.renderer().framesPresented();
    for (auto _ : state) t.frameWithDraw();
    reportAllocs(state, allocs.now());
    state.counters["presents/frame"] =
        benchmark::Counter(static_cast<double>(t.renderer().framesPresented() - presentedBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrameWithSkippedDraw)->DenseRange(0, 2)->ArgName("clock");

// Presses the run of five at the bottom of column 1; false when it could not be picked up.
bool pickUpRun(BenchTable& t, pf::Vec2& at) {
    Group* g = t.harness().column(BenchTable::kRunColumn);
    const auto& cards = g->pokerArr;
    if (cards.size() < 5) return false;
    const Poker* nine = cards[cards.size() - 5];
    if (!t.screenPointOn(nine, at)) return false;
    t.harness().pointerDownScreen(at);
    return t.harness().game().gameController->dragList.size() == 5;
}

// The pointer held and moving every frame in a small circle over the table.
template <bool Draw>
void dragLoop(benchmark::State& state) {
    BenchTable t;
    if (!prepareFullTable(state, t, false)) return;
    pf::Vec2 at;
    if (!pickUpRun(t, at)) {
        state.SkipWithError("could not pick up the run");
        return;
    }
    pf::Input& in = t.harness().ctx().input;
    int frame = 0;
    auto move = [&] {
        const float a = static_cast<float>(frame++) * 0.1f;
        in.pointerMove({at.x + 60.f * std::cos(a) - 60.f, at.y - 200.f + 60.f * std::sin(a)});
        if (Draw) {
            t.frameWithDraw();
        } else {
            t.frame();
        }
    };
    for (int i = 0; i < 120; ++i) move();
    AllocCounter::Scope allocs;
    for (auto _ : state) move();
    reportAllocs(state, allocs.now());
    if (!t.harness().game().gameManager->isDrag) state.SkipWithError("the drag ended on its own");
}

void BM_DragUpdate(benchmark::State& state) {
    dragLoop<false>(state);
}
BENCHMARK(BM_DragUpdate);

// Dragging with the frame drawn too (every frame changes, so every frame is presented).
void BM_DragFrameWithDraw(benchmark::State& state) {
    dragLoop<true>(state);
}
BENCHMARK(BM_DragFrameWithDraw)->Unit(benchmark::kMicrosecond);

// Frames of the deal animation: each iteration is one frame between a deal from the stock and
// the moment the stock can be dealt again. Between animations the deal is taken back.
void BM_DealAnimationUpdate(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    t.settle(1.f);
    DealManager* dm = t.harness().game().dealManager;
    UndoManager* um = t.harness().game().undoManager;
    // How many frames a deal takes to come to rest.
    dm->deal();
    int frames = 0;
    while (!t.stockReady() && frames < 600) {
        t.frame();
        ++frames;
    }
    if (!t.stockReady()) {
        state.SkipWithError("the deal did not come to rest");
        return;
    }
    um->undo();
    t.settle(0.5f);
    state.counters["frames/deal"] = frames;

    int left = 0;
    uint64_t allocs = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            if (um->can_undo && !um->undoArr.empty() && um->undoArr.back().isDeal) {
                t.settle(0.1f);
                um->undo();
                t.settle(0.5f);
            }
            dm->deal();
            left = frames;
            state.ResumeTiming();
        }
        AllocCounter::Scope a;
        t.frame();
        allocs += a.now();
        --left;
    }
    reportAllocs(state, allocs);
}
BENCHMARK(BM_DealAnimationUpdate);

}  // namespace
}  // namespace tf::bench
