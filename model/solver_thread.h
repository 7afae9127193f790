#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

#include "model/position.h"
#include "model/solver.h"
#include "platform/core/std_compat.h"

namespace tf::model {

// One solve at a time on a thread of its own. The caller polls result() (a frame loop) or
// waits; cancel() or destruction stops the solve, which then ends undecided.
class SolverThread {
  public:
    SolverThread() = default;
    ~SolverThread();
    SolverThread(const SolverThread&) = delete;
    SolverThread& operator=(const SolverThread&) = delete;

    // Starts solving a copy of `start`; a solve still running is cancelled and ended first.
    void start(const Position& start, bool mixedSuit, Solver::Limits limits);
    void cancel();
    bool running() const;
    // The result of the last solve started, once it has ended.
    std::optional<Solver::Result> result() const;
    // Waits for the last solve started to end; nothing when none was started.
    std::optional<Solver::Result> wait();

  private:
    std::jthread thread_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool busy_ = false;
    std::optional<Solver::Result> result_;
};

}  // namespace tf::model
