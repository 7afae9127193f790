// Frames drawn in parts (only what changed) against the same frames drawn whole, in turn in one
// loop on the offscreen device at 1080 x 1920: the New Game pulse, a drag, the mouse over the
// table and a deal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "app/game_scene.h"
#include "assist/undo_manager.h"
#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "state/game_manager.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/table_hover.h"

namespace tf::bench {
namespace {

// Steps the scene a frame at a time (with `next`), drawing each frame in parts and then whole.
void partsOverWhole(benchmark::State& state, BenchTable& t, const std::function<void()>& next) {
    pf::Scene& scene = t.harness().scene();
    pf::Renderer parts(*t.harness().ctx().render);
    pf::Renderer whole(*t.harness().ctx().render);
    whole.setPartialRedraw(false);
    // Warm-up, so that first-use work such as making textures stays out of the figures.
    for (int i = 0; i < 30; ++i) {
        next();
        parts.render(scene);
        whole.render(scene, true);
    }
    using Clock = std::chrono::steady_clock;
    double inParts = 0, full = 0, area = 0;
    AllocCounter::Scope allocs;
    for (auto _ : state) {
        next();
        const auto t0 = Clock::now();
        parts.render(scene);
        const auto t1 = Clock::now();
        area += parts.lastDamage().coverage();
        // Forced, since an unchanged frame would otherwise be skipped and count as a cheap whole
        // draw.
        whole.render(scene, true);
        const auto t2 = Clock::now();
        inParts += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
        // The reported time is both draws together, without `next`; the comparison is in the
        // counters. With 0.5 s in parts and 2 s whole over 1000 frames they read 0.5 ms, 2 ms and
        // a ratio of 0.25.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parts ms"] = inParts * 1000.0 / n;
    state.counters["whole ms"] = full * 1000.0 / n;
    state.counters["ratio"] = full > 0 ? inParts / full : 0;
    state.counters["redrawn share"] = area / n;
    // Unlike the times, this includes the allocations made by `next` and by both draws.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs.now()), benchmark::Counter::kAvgIterations);
}

void BM_PartsOverWholePulse(benchmark::State& state) {
    BenchTable t;
    t.harness().advance(1.f);
    partsOverWhole(state, t, [&t] { t.frame(); });
}
BENCHMARK(BM_PartsOverWholePulse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PartsOverWholeDrag(benchmark::State& state) {
    BenchTable t;
    t.fullTable();
    t.settle(2.f);
    Group* g = t.harness().column(BenchTable::kRunColumn);
    pf::Vec2 at;
    // The fifth card from the end is the 9 that heads the run, so pressing it picks up all five.
    // The size is tested first because the unsigned subtraction would wrap on a shorter column.
    if (g->pokerArr.size() < 5 || !t.screenPointOn(g->pokerArr[g->pokerArr.size() - 5], at)) {
        state.SkipWithError("could not find the run");
        return;
    }
    t.harness().pointerDownScreen(at);
    pf::Input& in = t.harness().ctx().input;
    int frame = 0;
    partsOverWhole(state, t, [&] {
        // The pointer circles with a 60 pixel radius, starting 200 pixels below the press. At 0.1
        // radian a frame a turn takes about 63 frames, so the run moves on every frame.
        const float a = static_cast<float>(frame++) * 0.1f;
        in.pointerMove({at.x + 60.f * std::cos(a) - 60.f, at.y - 200.f + 60.f * std::sin(a)});
        t.frame();
    });
    // If the run was dropped midway, the figures would not be those of a drag.
    if (!t.harness().game().gameManager->isDrag) state.SkipWithError("the drag ended on its own");
}
BENCHMARK(BM_PartsOverWholeDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

// The mouse over the full table without a button: half a second on the last card of each
// column in turn, moving 2 pixels a frame across it, so that the outline of the run under it
// moves to the next column twice a second (the frames in between change nothing).
void BM_PartsOverWholeHover(benchmark::State& state) {
    BenchTable t;
    t.fullTable();
    t.settle(2.f);
    std::vector<pf::Vec2> on;
    for (int c = 0; c < 10; ++c) {
        const Group* g = t.harness().column(c);
        pf::Vec2 at;
        if (!g->pokerArr.empty() && t.screenPointOn(g->pokerArr.back(), at)) on.push_back(at);
    }
    if (on.size() < 10) {
        state.SkipWithError("could not find the columns' last cards");
        return;
    }
    pf::Input& in = t.harness().ctx().input;
    const TableHover& hover = *t.harness().game().tableHover;
    int frame = 0, changes = 0, last = -1;
    partsOverWhole(state, t, [&] {
        const int k = frame++;
        const pf::Vec2 at = on[size_t((k / 30) % 10)];
        in.pointerMove({at.x + static_cast<float>(k % 30 - 15) * 2.f, at.y});
        t.frame();
        if (hover.hoverColumn() != last) ++changes;
        last = hover.hoverColumn();
    });
    if (changes * 40 < frame) state.SkipWithError("the outline did not follow the mouse");
    state.counters["outline moves a frame"] =
        static_cast<double>(changes) / static_cast<double>(frame);
}
BENCHMARK(BM_PartsOverWholeHover)->UseManualTime()->Unit(benchmark::kMillisecond);

// Deals from the stock one after another, each taken back once it has landed.
void BM_PartsOverWholeDeal(benchmark::State& state) {
    BenchTable t;
    t.openingDeal();
    t.settle(1.f);
    DealManager* dm = t.harness().game().dealManager;
    UndoManager* um = t.harness().game().undoManager;
    int left = 0;
    partsOverWhole(state, t, [&] {
        if (left == 0) {
            // Taking the deal back refills the stock, which holds just five deals, so the loop can
            // go on for any number of iterations. The undo and its settling run inside `next`,
            // outside the timed part.
            if (um->can_undo && !um->undoArr.empty() && um->undoArr.back().isDeal) {
                um->undo();
                t.settle(0.5f);
            }
            dm->deal();
            // One deal lasts 40 frames. The warm-up uses 30 of the first, so timing starts at its
            // 31st frame and the next deal comes on the 11th timed one.
            left = 40;
        }
        --left;
        t.frame();
    });
}
BENCHMARK(BM_PartsOverWholeDeal)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf::bench
