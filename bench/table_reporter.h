#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tf::bench {

// The console output as usual, and the figures kept for a markdown table (one row per
// benchmark; with repetitions, the median), written when the run ends.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    TableReporter(std::string path, bool colour)
        : ConsoleReporter(colour ? OO_Color : OO_None), path_(std::move(path)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Row {
        std::string name;
        double time = 0;
        benchmark::TimeUnit unit = benchmark::kNanosecond;
        std::string label;
        benchmark::UserCounters counters;
        bool failed = false;
        std::string error;
    };

    std::string path_;
    std::vector<Row> rows_;
};

}  // namespace tf::bench
