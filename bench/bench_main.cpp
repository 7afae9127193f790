// The benchmark program. Besides Google Benchmark's own flags it takes
//   --table FILE   also write the figures as a markdown table to FILE
//   --bare-window SECONDS [--size WxH]
//                  the yardstick: a bare SDL loop drawing a full table's worth of sprites whole
//                  at 60 frames per second in a window (see bare_window.h)
//   --make-data-dir DIR [--size WxH]
//                  writes a returning player's data folder holding a game in progress at that
//                  window size (1080x1920 by default), for measuring the real window, prints
//                  where to press in that window, and exits.
//   --make-data-dir DIR --win [--size WxH]
//                  the same with a saved game one card from its win; "ace" is where that
//                  card lies once the game is resumed (a click on it wins).
//                  Without --win it also prints the settings' button, the winnable-deals
//                  switch in the settings and their close button, the solver's button, and
//                  Watch It Win in the solver's window once it has answered for that game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "bench/bare_window.h"
#include "bench/bench_table.h"
#include "bench/table_reporter.h"
#include "platform/core/node.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"

namespace {

int makeDataDir(const std::filesystem::path& dir, int w, int h, bool win) {
    std::filesystem::create_directories(dir);
    tf::GameHarness::Options o;
    o.width = w;
    o.height = h;
    o.dataDir = dir;
    o.returning = true;
    if (win) {
        tf::files::writeSave(dir, tf::files::lastRunGame().dump());
    } else {
        tf::bench::BenchTable t(o);
        t.openingDeal();
        t.openingMove();
        t.dealAndSettle();
        t.dealAndSettle();
        t.harness().goToBackground();
        if (!std::filesystem::exists(t.harness().game().saveSystem->savePath())) {
            std::fprintf(stderr, "tenfold_bench: no saved game was written\n");
            return 1;
        }
    }
    // Where to press in a window of that size (pixels from its top-left corner), for scripts
    // that drive the real window: found by starting the game on that folder as the window
    // does, then pressing the dock's New Game, the window's Resume Saved Game, and taking the
    // stock and the last card of a column (for a drag).
    tf::bench::BenchTable t(o);
    tf::GameHarness& g = t.harness();
    auto print = [h](const char* name, pf::Vec2 p) {
        std::printf("%s %d %d\n", name, int(std::lround(p.x)), int(std::lround(float(h) - p.y)));
    };
    auto button = [&g](const char* name) {
        const pf::Node* n = g.scene().find(name);
        return n ? n->worldRect().center() : pf::Vec2{};
    };
    g.advance(1.f);
    print("newgame", button("NewGameBtn"));
    if (!g.pressButton("NewGameBtn")) return 1;
    g.advance(1.5f);
    print("newdeal", button("RandomShuffle"));
    print("resume", button("LoadLastSavedGame"));
    if (!g.pressButton("LoadLastSavedGame")) return 1;
    g.advance(2.f);
    pf::Vec2 card;
    if (!t.screenPointOn(g.column(win ? 0 : 3)->getLastPoker(), card)) return 1;
    print("card", card);
    if (win) {
        if (!t.screenPointOn(g.column(1)->getLastPoker(), card)) return 1;
        print("ace", card);
    }
    print("stock", g.worldToScreen(tf::play::stockPlace(g)));
    if (win) return 0;
    // The settings' switch for winnable deals, and the solver's Watch It Win on this game.
    auto pressAndPrint = [&](const char* label, const char* name) {
        const std::optional<pf::Vec2> p = g.buttonPoint(name);
        if (!p) {
            std::fprintf(stderr, "tenfold_bench: no button %s\n", name);
            return false;
        }
        print(label, *p);
        return g.pressButton(name);
    };
    if (!pressAndPrint("settings", "SettingsBtn")) return 1;
    g.advance(1.f);
    print("winnable", g.buttonPoint("WinnableOnly").value_or(pf::Vec2{}));
    if (!pressAndPrint("settingsclose", "SettingsClose")) return 1;
    g.advance(1.f);
    if (!pressAndPrint("solver", "SolverEntry")) return 1;
    for (int i = 0; i < 120 && !g.buttonPoint("WatchItWin"); ++i) g.advance(0.25f);
    print("watch", g.buttonPoint("WatchItWin").value_or(pf::Vec2{}));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string dataDir;
    std::string table;
    int w = 1080, h = 1920;
    double bareSeconds = -1;
    bool win = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--make-data-dir") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (std::strcmp(argv[i], "--win") == 0) {
            win = true;
        } else if (std::strcmp(argv[i], "--bare-window") == 0 && i + 1 < argc) {
            bareSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) {
            table = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "tenfold_bench: --size wants WIDTHxHEIGHT\n");
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (bareSeconds >= 0) return tf::bench::runBareWindow(w, h, bareSeconds);
    if (!dataDir.empty()) {
        try {
            return makeDataDir(dataDir, w, h, win);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tenfold_bench: %s\n", e.what());
            return 1;
        }
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    tf::bench::TableReporter reporter(table, isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
