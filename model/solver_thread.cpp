/*
 * Runs a solve on a worker thread and hands its result over under mutex_, which guards busy_ and
 * result_. Starting again stops and joins the old worker before the state is reset, so an old
 * result cannot overwrite a new one.
 */
#include "model/solver_thread.h"

namespace tf::model {

SolverThread::~SolverThread() {
    // Joined here, not by the member's own destructor: the thread still uses the mutex.
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void SolverThread::start(const Position& start, bool mixedSuit, Solver::Limits limits) {
    if (thread_.joinable()) {
        // Joined without holding mutex_, which the worker needs to store its result.
        thread_.request_stop();
        thread_.join();
    }
    {
        std::lock_guard lock(mutex_);
        // Set before the thread exists, so a wait() right after start() does not return early.
        busy_ = true;
        result_.reset();
    }
    thread_ = std::jthread([this, start, mixedSuit, limits](std::stop_token stop) {
        Solver::Result r = Solver(mixedSuit, limits).solve(start, stop);
        // Locked only after the solve, so running() and result() do not block while it works.
        std::lock_guard lock(mutex_);
        result_ = std::move(r);
        busy_ = false;
        done_.notify_all();
    });
}

void SolverThread::cancel() {
    // Only asks; the worker still stores a result when it ends.
    thread_.request_stop();
}

bool SolverThread::running() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

std::optional<Solver::Result> SolverThread::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

std::optional<Solver::Result> SolverThread::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    return result_;
}

}  // namespace tf::model
