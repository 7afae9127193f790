#include "model/solver.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "model/beam_search.h"
#include "model/best_first_search.h"
#include "model/exhaustive_search.h"

namespace tf::model {

namespace {

using Clock = SearchBudget::Clock;

// Suit order and empty columns count for more than a hint's estimate gives them: measured on
// four-suit deals, this halves the median time and cuts the p95 to a fraction.
constexpr EstimateWeights kWeights{.suitBreak = 20, .emptyColumn = 40};
constexpr size_t kFirstWidth = 5;
constexpr size_t kWidestBeam = 10935;  // 5 * 3^7

// 64 bits wide on every target: size_t is 32 bits on wasm32.
constexpr uint64_t pow3(int n) {
    uint64_t p = 1;
    for (int i = 0; i < n && p < (uint64_t{1} << 40); ++i) p *= 3;
    return p;
}
// From the third round on, with one or two suits in play, a best-first search of 20,000 * 3^round
// positions. Chosen on deals 1-300 (positions to a verdict, against no slices; the rule: keep
// the median) and checked on two-suit deals 301-1000: the median stays at 74 k, the p95 at
// 0.86 M (0.87 M), the p99 falls from 2.9 M to 2.5 M, and deal 871, undecided in 5 s without
// them, takes 0.96 M. Slices from the first round cost the median a fifth; at four suits they
// cost the p95 a third and won almost nothing.
constexpr int kFirstSliceRound = 2;
constexpr uint64_t kFirstSlice = 20000;
struct SliceVariant {
    int streakWeight;
    bool dealRestarts;
};
constexpr std::array<SliceVariant, 3> kSliceVariants{{{200, true}, {400, true}, {200, false}}};
// The best-first searches that run until their memory is full (rounds 5 and 7). At four suits
// they take the heavier penalty, started afresh at every deal: chosen on four-suit deals 1-500
// by positions to a verdict (deal 244 won in 87 M where 120 M were not enough, 18 of the 20
// other deals that moved a little cheaper) and checked on deals 501-1000.
constexpr SliceVariant kLongBestFirst{200, false};
constexpr SliceVariant kLongBestFirstFourSuits{400, true};

int suitsInPlay(const Position& p) {
    unsigned seen = 0;
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = p.column(i);
        for (int k = 0; k < c.size(); ++k) seen |= 1u << int(c.at(k).suit());
    }
    for (const Card c : p.stock()) seen |= 1u << int(c.suit());
    return std::popcount(seen);
}

static_assert(pow3(100) > pow3(20) && pow3(20) > kWidestBeam, "pow3 saturates, never wraps");

// The allocator keeps freed blocks of a few megabytes for the process; given back, a game that
// asked once does not hold the solver's peak for the rest of its run, and a solve holds about
// one search's memory at a time, not the leftovers of the last one as well.
void giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
// What a search must have held for its memory to be given back before the next one starts.
constexpr size_t kGiveBackFrom = size_t{16} << 20;

}  // namespace

Solver::Solver(bool mixedSuit) : Solver(mixedSuit, Limits{}) {}

Solver::Solver(bool mixedSuit, Limits limits) : mixedSuit_(mixedSuit), limits_(limits) {
    limits_.memoryBytes = std::max(limits_.memoryBytes, size_t{16} << 20);
}

Solver::Result Solver::solve(const Position& start, std::stop_token stop) const {
    Result r = search(start, std::move(stop));
    giveBack();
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
    size_t lastPeak = 0;
    auto makeRoom = [&] {
        if (lastPeak >= kGiveBackFrom) giveBack();
        lastPeak = 0;
    };
    auto held = [&](size_t peak) {
        r.memoryBytes = std::max(r.memoryBytes, peak);
        lastPeak = peak;
    };
    // The exhaustive search's verdict; nothing when it did not fit in `memory`.
    auto exhaust = [&](size_t memory) -> std::optional<Verdict> {
        makeRoom();
        ExhaustiveSearch search(mixedSuit_, memory);
        const SearchOutcome o = search.run(start, budget, r.line);
        held(search.peakBytes());
        if (o == SearchOutcome::Won) return Verdict::Winnable;
        if (o == SearchOutcome::Exhausted) return Verdict::NotWinnable;
        if (o == SearchOutcome::Spent) return Verdict::Undecided;
        proofTooLarge = memory >= limits_.memoryBytes;
        return std::nullopt;
    };
    auto exhausted = [&](Verdict v) {
        return finish(v, v == Verdict::Undecided ? "" : "exhaustive");
    };
    const bool slices = suitsInPlay(start) <= 2;
    uint64_t shake = 0;
    for (int round = 0;; ++round) {
        for (size_t width = kFirstWidth; width <= kWidestBeam && width <= kFirstWidth * pow3(round);
             width *= 3) {
            makeRoom();
            BeamSearch beam(mixedSuit_, width, limits_.memoryBytes, kWeights, shake++);
            const SearchOutcome o = beam.run(start, budget, r.line);
            held(beam.peakBytes());
            if (o == SearchOutcome::Won) return finish(Verdict::Winnable, "beam");
            if (o == SearchOutcome::Spent) return finish(Verdict::Undecided, "");
        }
        if (slices && round >= kFirstSliceRound) {
            // A best-first search of a few positions more each round, in turn with and
            // without a fresh start of its patience at a deal: each wins deals the beams keep
            // missing, in a fraction of what a beam of the same cost reaches.
            const SliceVariant v = kSliceVariants[size_t(round) % kSliceVariants.size()];
            SearchBudget slice = budget.slice(kFirstSlice * pow3(round));
            makeRoom();
            BestFirstSearch search(mixedSuit_, limits_.memoryBytes, kWeights, v.streakWeight,
                                   v.dealRestarts);
            const SearchOutcome o = search.run(start, slice, r.line);
            budget.rejoin(slice);
            held(search.peakBytes());
            if (o == SearchOutcome::Won) return finish(Verdict::Winnable, "best first");
            if (budget.stopped() != Stop::None) return finish(Verdict::Undecided, "");
            if (o == SearchOutcome::Exhausted && !proofTooLarge) {
                if (const std::optional<Verdict> proof = exhaust(limits_.memoryBytes))
                    return exhausted(*proof);
            }
        }
        if (round == 1) {
            if (const std::optional<Verdict> v = exhaust(limits_.memoryBytes / 64))
                return exhausted(*v);
        }
        const size_t share = round == 5 ? 8 : round == 7 ? 1 : 0;
        if (share && !proofTooLarge) {
            makeRoom();
            const SliceVariant v = slices ? kLongBestFirst : kLongBestFirstFourSuits;
            BestFirstSearch search(mixedSuit_, limits_.memoryBytes / share, kWeights,
                                   v.streakWeight, v.dealRestarts);
            const SearchOutcome o = search.run(start, budget, r.line);
            held(search.peakBytes());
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
