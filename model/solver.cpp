#include "model/solver.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <optional>

#include "model/beam_search.h"
#include "model/best_first_search.h"
#include "model/exhaustive_search.h"

namespace tf::model {

namespace {

using Clock = SearchBudget::Clock;

constexpr EstimateWeights kWeights{};
constexpr int kStreakWeight = 200;
constexpr size_t kFirstWidth = 5;
constexpr size_t kWidestBeam = 10935;  // 5 * 3^7

// 64 bits wide on every target: size_t is 32 bits on wasm32.
constexpr uint64_t pow3(int n) {
    uint64_t p = 1;
    for (int i = 0; i < n && p < (uint64_t{1} << 40); ++i) p *= 3;
    return p;
}
static_assert(pow3(100) > pow3(20) && pow3(20) > kWidestBeam, "pow3 saturates, never wraps");

}  // namespace

Solver::Solver(bool mixedSuit) : Solver(mixedSuit, Limits{}) {}

Solver::Solver(bool mixedSuit, Limits limits) : mixedSuit_(mixedSuit), limits_(limits) {
    limits_.memoryBytes = std::max(limits_.memoryBytes, size_t{16} << 20);
}

Solver::Result Solver::solve(const Position& start, std::stop_token stop) const {
    Result r = search(start, std::move(stop));
#if defined(__GLIBC__)
    // The tables were freed, but the allocator keeps freed blocks of a few megabytes for the
    // process: a game that asked once would hold the solver's peak for the rest of its run.
    malloc_trim(0);
#endif
    return r;
}

Solver::Result Solver::search(const Position& start, std::stop_token stop) const {
    const Clock::time_point t0 = Clock::now();
    SearchBudget budget(t0 + limits_.time, limits_.nodes, std::move(stop));
    Result r;
    auto finish = [&](Verdict v, const char* by) {
        r.verdict = v;
        r.by = by;
        r.nodes = budget.nodes();
        r.stop = v == Verdict::Undecided ? budget.stopped() : Stop::None;
        r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (v == Verdict::Winnable) {
            // The searches keep moves without what they caused; playing them fills that in.
            Position p = start;
            for (Move& m : r.line) p.apply(m, mixedSuit_);
        }
        return r;
    };
    if (start.won()) return finish(Verdict::Winnable, "");
    // Beams take turns by rounds: round r runs widths 5, 15, ... 5 * 3^r, each shaken
    // differently, so that small beams are tried again and again and a wide one now and then.
    // Between them, searches that leave nothing out: early, a small exhaustive one (a position
    // near its end is often searched through at once), then a best-first search with an
    // eighth of the memory, then with all of it. Beams decide most deals long before; the
    // best-first search rarely finds a line a beam missed.
    // The best-first search tells positions apart by a 64-bit hash, so when it runs out of
    // positions that is checked by the exhaustive search, which keeps every position whole:
    // only that one's word proves a loss.
    bool proofTooLarge = false;
    // The exhaustive search's verdict; nothing when it did not fit in `memory`.
    auto exhaust = [&](size_t memory) -> std::optional<Verdict> {
        ExhaustiveSearch search(mixedSuit_, memory);
        const SearchOutcome o = search.run(start, budget, r.line);
        r.memoryBytes = std::max(r.memoryBytes, search.peakBytes());
        if (o == SearchOutcome::Won) return Verdict::Winnable;
        if (o == SearchOutcome::Exhausted) return Verdict::NotWinnable;
        if (o == SearchOutcome::Spent) return Verdict::Undecided;
        proofTooLarge = memory >= limits_.memoryBytes;
        return std::nullopt;
    };
    auto exhausted = [&](Verdict v) {
        return finish(v, v == Verdict::Undecided ? "" : "exhaustive");
    };
    uint64_t shake = 0;
    for (int round = 0;; ++round) {
        for (size_t width = kFirstWidth; width <= kWidestBeam && width <= kFirstWidth * pow3(round);
             width *= 3) {
            BeamSearch beam(mixedSuit_, width, limits_.memoryBytes, kWeights, shake++);
            const SearchOutcome o = beam.run(start, budget, r.line);
            r.memoryBytes = std::max(r.memoryBytes, beam.peakBytes());
            if (o == SearchOutcome::Won) return finish(Verdict::Winnable, "beam");
            if (o == SearchOutcome::Spent) return finish(Verdict::Undecided, "");
        }
        if (round == 1) {
            if (const std::optional<Verdict> v = exhaust(limits_.memoryBytes / 64))
                return exhausted(*v);
        }
        const size_t share = round == 5 ? 8 : round == 7 ? 1 : 0;
        if (share && !proofTooLarge) {
            BestFirstSearch search(mixedSuit_, limits_.memoryBytes / share, kWeights, kStreakWeight,
                                   false);
            const SearchOutcome o = search.run(start, budget, r.line);
            r.memoryBytes = std::max(r.memoryBytes, search.peakBytes());
            if (o == SearchOutcome::Won) return finish(Verdict::Winnable, "best first");
            if (o == SearchOutcome::Spent) return finish(Verdict::Undecided, "");
            if (o == SearchOutcome::Exhausted) {
                if (const std::optional<Verdict> v = exhaust(limits_.memoryBytes))
                    return exhausted(*v);
            }
        }
    }
}

}  // namespace tf::model
