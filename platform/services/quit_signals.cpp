/*
 * Turns three termination signals into a number that the program polls, so no real work runs
 * inside a signal handler.
 */
#include "platform/services/quit_signals.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace pf {

namespace {

std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// A later signal overwrites an earlier one.
void onQuitSignal(int sig) {
    pendingSignal.store(sig, std::memory_order_relaxed);
}

}  // namespace

bool installQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep file writes and waits from failing half-way.
    action.sa_flags = SA_RESTART;
    bool ok = true;
    // sigaction() stands before `&& ok`, so a failure for one signal does not keep the others from
    // being installed.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

int pendingQuitSignal() {
    return pendingSignal.load(std::memory_order_relaxed);
}

void resetQuitSignal() {
    pendingSignal.store(0, std::memory_order_relaxed);
}

}  // namespace pf
