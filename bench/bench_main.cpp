// The benchmark program. Besides Google Benchmark's own flags it takes
//   --table FILE   also write the figures as a markdown table to FILE
//   --make-data-dir DIR [--size WxH]
//                  writes a returning player's data folder holding a game in progress at that
//                  window size (1080x1920 by default), for measuring the real window, and exits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "bench/bench_table.h"
#include "bench/table_reporter.h"
#include "state/save_system.h"

namespace {

int makeDataDir(const std::filesystem::path& dir, int w, int h) {
    std::filesystem::create_directories(dir);
    tf::GameHarness::Options o;
    o.width = w;
    o.height = h;
    o.dataDir = dir;
    o.returning = true;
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
    std::printf("%s\n", dir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string dataDir;
    std::string table;
    int w = 1080, h = 1920;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--make-data-dir") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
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
    if (!dataDir.empty()) {
        try {
            return makeDataDir(dataDir, w, h);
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
