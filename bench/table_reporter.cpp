/*
 * Prints benchmark results to the console as usual and can also write them as a Markdown table.
 * Finished runs are first reduced to rows, one for each benchmark and argument set, and held in
 * rows_ in the order they ran. Once the library ends the session, the rows go out in one pass,
 * with raw names swapped for readable descriptions and times and counters shortened to a few
 * digits. With an empty path_ only the console output remains.
 */
#include "bench/table_reporter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace tf::bench {

namespace {

// Benchmark (without its arguments' suffixes) -> what the row measures.
const std::map<std::string, std::string>& descriptions() {
    // Static, so the iterators and end() that Finalize takes from separate calls belong to the
    // same map. A key may include arguments ("BM_IdleUpdate/clock:0") and must then match the
    // row's name exactly; a benchmark with no entry appears under its raw name.
    static const std::map<std::string, std::string> d = {
        {"BM_IdleUpdate/clock:0", "Update of one frame, 104 cards in the columns, nothing moving"},
        {"BM_IdleUpdate/clock:1",
         "Same, after a move: pointer over the table, clock running hidden"},
        {"BM_IdleUpdate/clock:2", "Same, the game clock shown"},
        {"BM_IdleFrameWithSkippedDraw/clock:0",
         "Idle frame as the loop runs it (update + unchanged-frame check)"},
        {"BM_IdleFrameWithSkippedDraw/clock:1",
         "Same, after a move: pointer over the table, clock running hidden"},
        {"BM_IdleFrameWithSkippedDraw/clock:2",
         "Same, the game clock shown (redrawn once a second)"},
        {"BM_DragUpdate", "Update of one frame while dragging a run of five"},
        {"BM_DragFrameWithDraw", "Whole frame while dragging (update + draw + present)"},
        {"BM_DealAnimationUpdate", "Update of one frame during the deal animation"},
        {"BM_DrawFullTable", "Draw of one frame, 1080 x 1920 offscreen, engine"},
        {"BM_DrawFullTableBareSdl/unblend_opaque:0", "Same frame as bare SDL_RenderCopyF calls"},
        {"BM_DrawFullTableBareSdl/unblend_opaque:1",
         "Same, bare, opaque pictures copied unblended"},
        {"BM_DrawEngineOverBareSdl", "Engine draw and bare SDL draw in turn (both per frame)"},
        {"BM_CollectDrawList", "Collecting the draw list and its signature"},
        {"BM_PartsOverWholePulse",
         "First screen, New Game pulsing: frame drawn in parts / drawn whole, in turn"},
        {"BM_PartsOverWholeDrag", "Dragging a run: frame drawn in parts / drawn whole"},
        {"BM_PartsOverWholeDeal", "Dealing from the stock: frame drawn in parts / drawn whole"},
        {"BM_StartupToFirstFrame", "Start-up to the game scene's first frame (--no-splash)"},
        {"BM_StartupToSplashFirstFrame", "Start-up to the splash's first frame"},
        {"BM_SplashFrameBuildingGameScene",
         "The splash frame that builds the game scene behind it"},
        {"BM_PaintFacesOfOneStyle", "Painting the 52 faces of one style"},
        {"BM_PaintAllBacks", "Painting every card back"},
        {"BM_PaintBackground", "Painting one table background at 1080 x 1920"},
        {"BM_PaintWindowIcon", "Painting the window's icon (every start)"},
        {"BM_SynthesiseSounds", "Synthesising the sound effects"},
        {"BM_SynthesiseMusicTrack", "Synthesising one music track"},
        {"BM_DealFromStock", "A deal from the stock (the call)"},
        {"BM_UndoDeal", "Undo of a deal"},
        {"BM_DropMove", "The frame that drops a card onto a column (a move)"},
        {"BM_UndoMove", "Undo of a move (the call)"},
        {"BM_HintSearch", "The hint's search of a full table"},
        {"BM_Save", "SaveSystem::save(), mid-game"},
        {"BM_SaveToText", "Capturing the game as JSON text, no file"},
        {"BM_Load", "Loading: readSave() + loadSavedGame()"},
        {"BM_ReadSave", "readSave() alone"},
    };
    return d;
}

// Cuts at the first slash: "BM_DealGrader/3" gives "BM_DealGrader". A name without a slash comes
// back whole.
std::string family(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(0, slash);
}

// Takes t in the given unit and only scales upwards, so 0.5 ms stays "0.50 ms".
std::string formatTime(double t, benchmark::TimeUnit unit) {
    static const char* const kUnits[] = {"ns", "µs", "ms", "s"};
    int u = unit == benchmark::kNanosecond    ? 0
            : unit == benchmark::kMicrosecond ? 1
            : unit == benchmark::kMillisecond ? 2
                                              : 3;
    // 1234567 ns becomes 1234.567 µs, then 1.234567 ms, printed as "1.23 ms". The bound on u keeps
    // long times in seconds and the index inside kUnits.
    while (t >= 1000.0 && u < 3) {
        t /= 1000.0;
        ++u;
    }
    char buf[64];
    // Fewer decimals as the number grows, for about three digits: 123, 12.3, 1.23.
    std::snprintf(buf, sizeof buf,
                  t >= 100  ? "%.0f %s"
                  : t >= 10 ? "%.1f %s"
                            : "%.2f %s",
                  t, kUnits[u]);
    return buf;
}

// Whole numbers print without decimals (104), others with two (2.50). Below 0.01 four are used, so
// that 0.004 shows as 0.0040 and not as 0.00.
std::string formatCount(double v) {
    char buf[64];
    if (v == std::floor(v) && std::abs(v) < 1e9) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else if (std::abs(v) >= 0.01) {
        std::snprintf(buf, sizeof buf, "%.2f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.4f", v);
    }
    return buf;
}

}  // namespace

// The library calls this repeatedly as benchmarks finish, so rows are added to rows_ and never
// cleared here.
void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        // One row per benchmark: the single run, or the median of repetitions.
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
        // The median row stands for these repetitions; keeping them would list the benchmark
        // several times.
        if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
        Row row;
        // Built from the function name and arguments only. The full run name also carries settings
        // such as the iteration count or manual time, which would not match the keys in
        // descriptions().
        row.name = r.run_name.function_name;
        if (!r.run_name.args.empty()) row.name += "/" + r.run_name.args;
        // Time per iteration, already expressed in r.time_unit, so the two must be stored together
        // for formatTime.
        row.time = r.GetAdjustedRealTime();
        row.unit = r.time_unit;
        row.label = r.report_label;
        row.counters = r.counters;
        row.failed = r.error_occurred;
        row.error = r.error_message;
        rows_.push_back(std::move(row));
    }
}

void TableReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (path_.empty()) return;
    std::ofstream out(path_);
    out << "| Measure | Time | Notes |\n|---|---:|---|\n";
    for (const Row& r : rows_) {
        std::string what = r.name;
        // The exact name is tried first, so that one argument set can have its own text; the
        // family's text is the fallback.
        if (auto it = descriptions().find(r.name); it != descriptions().end()) {
            what = it->second;
        } else if (auto f = descriptions().find(family(r.name)); f != descriptions().end()) {
            // Rows of one family told apart by their arguments.
            what = f->second;
            // "BM_StartupToFirstFrame/returning:1" gets its family's text followed by
            // "(returning:1)"; the + 1 drops the slash.
            if (r.name.size() > f->first.size())
                what += " (" + r.name.substr(f->first.size() + 1) + ")";
        }
        // A failed run has no useful time or counters, so the error takes the notes column and the
        // ratio row below is skipped too.
        if (r.failed) {
            out << "| " << what << " | failed | " << r.error << " |\n";
            continue;
        }
        std::string notes = r.label;
        for (const auto& [key, c] : r.counters) {
            // A flag rather than a measurement: it is mentioned only when 0, meaning the table was
            // still moving when measuring began.
            if (key == "still") {
                if (c.value == 0) notes += notes.empty() ? "NOT AT REST" : ", NOT AT REST";
                continue;
            }
            if (!notes.empty()) notes += ", ";
            notes += key + " " + formatCount(c.value);
        }
        out << "| " << what << " | " << formatTime(r.time, r.unit) << " | " << notes << " |\n";
        // A "ratio" counter gets a second row of its own, besides its place in the notes above.
        if (auto ratio = r.counters.find("ratio"); ratio != r.counters.end()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2fx", ratio->second.value);
            // rfind with position 0 tests for a prefix. The prefix is 17 characters long, so
            // "BM_PartsOverWholeDrag" leaves "Drag".
            if (family(r.name).rfind("BM_PartsOverWhole", 0) == 0) {
                const std::string what = family(r.name).substr(17);
                out << "| Frame drawn in parts / drawn whole (" << what << ") | " << buf
                    << " | only what changed is cleared, redrawn and shown |\n";
            } else {
                // Every other benchmark with a "ratio" counter lands here, so a new kind of ratio
                // needs its own branch. The goal is fixed text; nothing compares the value with
                // it.
                out << "| Engine draw / bare SDL draw | " << buf << " | goal: within 1.2x |\n";
            }
        }
    }
}

}  // namespace tf::bench
