// The table model on its own: the hint search of a full table, a move and a deal played and
// taken back, and a copy of a position (what a search does millions of times). Allocation
// counters come from a pass of their own before the timed loop, so that counting costs the timed
// loop nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "model/beam_search.h"
#include "model/best_first_search.h"
#include "model/deal_grader.h"
#include "model/deck.h"
#include "model/hint_search.h"
#include "model/position.h"

namespace tf::bench {
namespace {

using model::Position;

// Allocations per call of `f`, over a thousand calls.
template <typename F>
void countAllocs(benchmark::State& state, F&& f) {
    constexpr int kCalls = 1000;
    AllocCounter::Scope a;
    for (int i = 0; i < kCalls; ++i) f();
    state.counters["allocs/call"] = static_cast<double>(a.now()) / kCalls;
}

// The opening of a four-suit deal and all five deals: every card on the table.
Position fullTable() {
    Position p = Position::opening(*model::Deck::forDeal(2024, 3));
    for (int d = 0; d < model::kDeals; ++d) {
        model::Move m = model::Move::deal();
        p.apply(m, false);
    }
    return p;
}

void BM_ModelHintSearch(benchmark::State& state) {
    const Position p = fullTable();
    model::HintList hints;
    auto search = [&] {
        model::HintSearch::list(p, hints);
        benchmark::DoNotOptimize(hints);
    };
    countAllocs(state, search);
    for (auto _ : state) search();
    state.counters["hints"] = hints.size();
}
BENCHMARK(BM_ModelHintSearch);

// Plays `action` on `p` and takes it back, again and again.
void applyAndUndo(benchmark::State& state, Position p, model::Move action) {
    auto play = [&] {
        model::Move m = action;
        p.apply(m, false);
        benchmark::DoNotOptimize(p);
        p.undo(m);
        benchmark::ClobberMemory();
    };
    countAllocs(state, play);
    for (auto _ : state) play();
}

void BM_ModelMoveApplyUndo(benchmark::State& state) {
    const Position p = fullTable();
    model::HintList hints;
    model::HintSearch::list(p, hints);
    if (hints.empty()) {
        state.SkipWithError("the full table has no move");
        return;
    }
    applyAndUndo(state, p, model::Move::run(hints[0].from, hints[0].to, hints[0].count));
}
BENCHMARK(BM_ModelMoveApplyUndo);

void BM_ModelDealApplyUndo(benchmark::State& state) {
    applyAndUndo(state, Position::opening(*model::Deck::forDeal(2024, 3)), model::Move::deal());
}
BENCHMARK(BM_ModelDealApplyUndo);

void BM_ModelCopy(benchmark::State& state) {
    const Position p = fullTable();
    Position q;
    auto copy = [&] {
        benchmark::DoNotOptimize(&p);
        q = p;
        benchmark::DoNotOptimize(&q);
        benchmark::ClobberMemory();
    };
    countAllocs(state, copy);
    for (auto _ : state) copy();
    state.counters["bytes"] = sizeof(Position);
}
BENCHMARK(BM_ModelCopy);

void BM_ModelDealFromNumber(benchmark::State& state) {
    int64_t n = 1;
    for (auto _ : state) {
        Position p = Position::opening(*model::Deck::forDeal(n++, 3));
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel("four suits: the draw from the sets, the shuffle, the opening");
}
BENCHMARK(BM_ModelDealFromNumber);

// The solver's two searches on a hard four-suit deal (the solver takes about 90 million
// positions, 20 s, to win it), up to a million positions each: how many positions a second
// they reach.
template <typename Search>
void searchRate(benchmark::State& state, Search& search) {
    const Position start = Position::opening(*model::Deck::forDeal(105, 3));
    uint64_t positions = 0;
    for (auto _ : state) {
        model::SearchBudget budget(model::SearchBudget::Clock::now() + std::chrono::hours(1),
                                   1'000'000, {});
        std::vector<model::Move> line;
        benchmark::DoNotOptimize(search().run(start, budget, line));
        positions += budget.nodes();
    }
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}

void BM_SolverBeamOf135(benchmark::State& state) {
    auto make = [] { return model::BeamSearch(false, 135, size_t{224} << 20, {}, 1); };
    searchRate(state, make);
}
BENCHMARK(BM_SolverBeamOf135)->Unit(benchmark::kMillisecond);

void BM_SolverBestFirst(benchmark::State& state) {
    auto make = [] { return model::BestFirstSearch(false, size_t{224} << 20, {}, 200, false); };
    searchRate(state, make);
}
BENCHMARK(BM_SolverBestFirst)->Unit(benchmark::kMillisecond);

// Grading a deal: the 24 games of the player who sees only face-up cards, deal after deal.
void BM_DealGrader(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    int64_t n = 1;
    for (auto _ : state) {
        const Position p = Position::opening(*model::Deck::forDeal(n++, level));
        benchmark::DoNotOptimize(model::DealGrader::grade(p, level, false));
    }
    state.SetLabel(level == 1 ? "one suit" : level == 2 ? "two suits" : "four suits");
}
BENCHMARK(BM_DealGrader)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf::bench
