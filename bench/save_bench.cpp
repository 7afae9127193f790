// Saving and loading a game in progress: the opening deal, a move, and two deals from the
// stock, with their undo records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/game_scene.h"
#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "state/recovery_journal.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/game_save.h"
#include "table/group.h"
#include "table/poker.h"

namespace tf::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Brings the table to the position the benchmarks below share. On false the run is already marked
// as skipped, and the caller must return without entering its loop. The expected count is the 54
// cards of the opening plus two deals of ten, 74; the move only shifts cards between columns.
bool midGame(benchmark::State& state, BenchTable& t) {
    t.openingDeal();
    // Kept until both deals are done, so that one check covers the move and the card count.
    const bool moved = t.openingMove();
    t.dealAndSettle();
    t.dealAndSettle();
    if (!moved || t.cardsInColumns() != 74) {
        state.SkipWithError("the game in progress is not as planned");
        return false;
    }
    return true;
}

void BM_Save(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    SaveSystem* save = t.harness().game().saveSystem;
    for (auto _ : state) save->save();
    // Read after the loop, when the last save has left its file in place: the size of one save,
    // not a sum.
    state.counters["file bytes"] =
        static_cast<double>(std::filesystem::file_size(save->savePath()));
    state.SetLabel("capture, JSON, atomic write with fsync");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The same without the file: what the game itself spends.
void BM_SaveToText(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    SaveSystem* save = t.harness().game().saveSystem;
    size_t bytes = 0;
    for (auto _ : state) bytes = save->capture().toJson().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveToText)->Unit(benchmark::kMicrosecond);

// Reading the file and rebuilding the table from it (the cards' flight into place runs
// untimed afterwards).
void BM_Load(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    SaveSystem* save = t.harness().game().saveSystem;
    save->save();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool ok = save->readSave().has_value();
        save->loadSavedGame();
        // With manual time only the span from t0 to here counts, and it holds both the readSave()
        // check and loadSavedGame(). The tests and the settling below stay out of the figure.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!ok) {
            // SkipWithError() does not leave the loop by itself, hence the break.
            state.SkipWithError("the saved game did not read back");
            break;
        }
        t.settle(1.f);
        if (t.cardsInColumns() != 74) {
            state.SkipWithError("the loaded table differs from the saved one");
            break;
        }
    }
}
// The count is fixed because the library would otherwise choose it from the manual time alone, and
// the untimed second of settling in each pass would make the run very long.
BENCHMARK(BM_Load)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    SaveSystem* save = t.harness().game().saveSystem;
    save->save();
    for (auto _ : state) {
        auto s = save->readSave();
        if (!s) {
            state.SkipWithError("the saved game did not read back");
            break;
        }
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel("read, parse, consistency check");
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

// The journal kept after every move: a frame at rest with nothing new (the check every frame
// makes), the record a move costs the frame, and that record on disk.
void BM_JournalIdleFrame(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    RecoveryJournal* journal = t.harness().game().recovery;
    // Record and flush first, so that the loop starts with nothing left to write and the write
    // count taken next is a steady baseline.
    journal->record();
    journal->flush();
    const int writes = journal->writes();
    for (auto _ : state) journal->update();
    // An unchanged count shows that the loop timed the idle check and not a write.
    if (journal->writes() != writes) state.SkipWithError("a frame with nothing new wrote");
}
BENCHMARK(BM_JournalIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_JournalRecord(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    RecoveryJournal* journal = t.harness().game().recovery;
    uint64_t allocs = 0;
    for (auto _ : state) {
        // A scope for each pass, read before flush(), keeps the allocations made during the flush
        // out of the sum.
        AllocCounter::Scope a;
        journal->record();
        allocs += a.now();
        // The flush is waited for off the clock, so each record starts with the one before it
        // finished.
        state.PauseTiming();
        journal->flush();
        state.ResumeTiming();
    }
    state.counters["allocs/record"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.SetLabel("on the frame: capture and hand-off (JSON on the writer)");
}
BENCHMARK(BM_JournalRecord)->Unit(benchmark::kMicrosecond);

void BM_JournalRecordOnDisk(benchmark::State& state) {
    BenchTable t;
    if (!midGame(state, t)) return;
    RecoveryJournal* journal = t.harness().game().recovery;
    for (auto _ : state) {
        journal->record();
        journal->flush();
    }
    // Looked at once, after the last flush; a non-zero code marks the whole benchmark as failed.
    if (journal->lastWriteError() != 0) state.SkipWithError("the journal was not written");
    state.SetLabel("until atomic write with fsync is done (writer thread)");
}
BENCHMARK(BM_JournalRecordOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf::bench
