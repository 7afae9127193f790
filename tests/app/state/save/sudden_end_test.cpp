/*
 * Plays random games in a child process, kills it with SIGKILL and checks that the next launch
 * offers the game with at most the last finished action missing. The test body takes one of two
 * roles by environment variable: the child plays and reports a hash before and after each action,
 * while the parent reads those reports, picks the moment of the kill and then launches a game on
 * the same folder. The pipe and the data folder are all the two share. The parent must reap the
 * child and drain the pipe before it judges the file, or its idea of the last finished action
 * could be too old.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/position.h"
#include "state/save_system.h"
#include "table/game_save.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"
#include "tests/support/scene_position.h"

// POSIX leaves this declaration to the program; the parent copies the list to build the child's
// environment.
extern char** environ;

namespace tf {
namespace {

using namespace play;

// A game ended by SIGKILL at a random instant of random play (moves, deals, undos): the next
// launch must offer it, at most one action behind. The killed game runs in a child process,
// this same program started again with TENFOLD_KILL_CHILD set; it reports every action on a
// pipe before and after playing it. TENFOLD_KILL_RUNS games (default 6) of up to
// TENFOLD_KILL_ACTIONS actions (default 30), killed up to 40 ms after the last; scripts/soak
// runs it at length.

constexpr int kReportFd = 3;

// Equal positions give equal hashes, so the two processes can compare tables through one 64-bit
// number per report line.
uint64_t hashOf(const model::Position& p) {
    // The position is bytes without padding.
    uint64_t h = 1469598103934665603ull;
    const auto* b = reinterpret_cast<const unsigned char*>(&p);
    for (size_t i = 0; i < sizeof p; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// An unset and an empty variable both give the fallback; text that is not a number gives 0, as
// atoi does.
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Uses write directly rather than a stdio buffer, so a report is already in the pipe if the kill
// comes right after it. A failed or short write ends the child with an ordinary exit, which the
// parent tells apart from death by signal.
void report(const char* what, int action, uint64_t hash) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %d %016llx\n", what, action,
                                static_cast<unsigned long long>(hash));
    if (::write(kReportFd, line, size_t(n)) != n) std::_Exit(3);
}

// The killed side: random legal play, forever.
void playUntilKilled(const std::filesystem::path& dir, unsigned seed) {
    GameHarness h({.dataDir = dir});
    // The seed also picks the level, 1 to 3: seed 7 leaves 1, so level 2.
    h.prefs().setInt("Level", 1 + static_cast<int>(seed % 3));
    const bool mixed = h.prefs().getInt("MixedSuit") == 1;
    h.newGame();
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<model::Position> history;  // before each action the undo stack holds
    // Action 0 is the fresh deal. It gives the parent something to compare with when only action 1
    // was finished and the file is one behind.
    report("done", 0, hashOf(ScenePosition::of(table(h))));
    // The harness plays far faster than hands can: an action is given at least this long, ten
    // times quicker than a fast player still, which the journal must keep up with.
    const auto pace = std::chrono::milliseconds(envInt("TENFOLD_KILL_PACE_MS", 20));
    for (int action = 1;; ++action) {
        const auto started = std::chrono::steady_clock::now();
        const model::Position now = ScenePosition::of(table(h));
        struct Run {
            int from, to, count;
        };
        std::vector<Run> runs;
        for (int from = 0; from < model::kColumns; ++from) {
            for (int count = 1; count <= now.column(from).movableLength(); ++count) {
                for (int to = 0; to < model::kColumns; ++to) {
                    if (now.canMove(from, to, count)) runs.push_back({from, to, count});
                }
            }
        }
        // Undo is a choice only while this list and the game's own undo stack have the same
        // length; otherwise the last entry might not be the table an undo brings back.
        const bool canUndo = !history.empty() && history.size() == undos(h).undoArr.size();
        const int roll = pick(100);
        model::Position next = now;
        // With nothing left to play the child stays alive, since returning would look like a game
        // that ended by itself. The parent stores nothing for "idle" and kills the child when its
        // wait runs out.
        if (now.won() || (runs.empty() && !now.canDeal() && !canUndo)) {
            report("idle", action, 0);
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        // With everything possible, rolls 0 to 74 move a run, 75 to 84 deal and 85 to 99 undo. An
        // impossible choice falls to another: roll 90 without an undo deals, or moves a run if no
        // deal is left. The last branch is reached only when a deal is possible.
        if (canUndo && (roll >= 85 || (runs.empty() && !now.canDeal()))) {
            next = history.back();
            // Sent before the button is pressed, so that a kill after the action but before its
            // "done" still leaves the parent the expected hash.
            report("next", action, hashOf(next));
            pressUndo(h);
            ASSERT_TRUE(settle(h));
            if (hashOf(ScenePosition::of(table(h))) == hashOf(next)) history.pop_back();
        } else if (!runs.empty() && (roll < 75 || !now.canDeal())) {
            const Run r = runs[size_t(pick(static_cast<int>(runs.size())))];
            model::Move m = model::Move::run(r.from, r.to, r.count);
            next.apply(m, mixed);
            report("next", action, hashOf(next));
            // The run starts at size minus count: a run of 3 in a column of 7 cards starts at
            // index 4.
            playMove(h, r.from, now.column(r.from).size() - r.count, r.to);
            history.push_back(now);
        } else {
            model::Move m = model::Move::deal();
            next.apply(m, mixed);
            report("next", action, hashOf(next));
            pressStock(h);
            ASSERT_TRUE(settle(h));
            history.push_back(now);
        }
        if (undos(h).undoArr.empty()) history.clear();  // a completing deal is final
        // Hashes the table as it really stands, not the predicted position.
        report("done", action, hashOf(ScenePosition::of(table(h))));
        while (std::chrono::steady_clock::now() < started + pace) h.step();
    }
}

// Hashes by action number, filled over both reading passes. An action under way at the kill has an
// entry in next but none in done.
struct Reports {
    std::map<int, uint64_t> done, next;
    int last = -1;  // the last action reported done
};

// Reads the child's reports until `until` holds, the pipe closes or `seconds` pass.
template <class F>
void readReports(int fd, Reports& r, std::string& partial, F until, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!until() && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // The short timeout lets the loop look at its condition and deadline again while the child
        // is silent.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // End of file comes only once the child is gone and the parent has closed its own copy of
        // the write end.
        if (n <= 0) return;
        partial.append(buf, size_t(n));
        // A read can stop in the middle of a line; the rest stays in the caller's string for the
        // next read or the next call. Every whole line is taken before the condition is tested
        // again, so last may pass the target.
        for (size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
            std::istringstream line(partial.substr(0, nl));
            partial.erase(0, nl + 1);
            std::string what, hex;
            int action = 0;
            line >> what >> action >> hex;
            const uint64_t hash = std::stoull(hex, nullptr, 16);
            if (what == "done") {
                r.done[action] = hash;
                r.last = action;
            } else if (what == "next") {
                r.next[action] = hash;
            }
        }
    }
}

TEST(SuddenEnd, AKilledGameComesBackAtMostOneActionBehind) {
    // The child runs this same test and must branch off here, before it would start children of
    // its own.
    if (const char* child = std::getenv("TENFOLD_KILL_CHILD")) {
        playUntilKilled(child, static_cast<unsigned>(envInt("TENFOLD_KILL_SEED", 1)));
        return;
    }
    const int runs = envInt("TENFOLD_KILL_RUNS", 6);
    const int maxActions = envInt("TENFOLD_KILL_ACTIONS", 30);
    std::mt19937 rng(static_cast<unsigned>(envInt("TENFOLD_KILL_SEED", 1)));
    int kept = 0, exact = 0, oneBehind = 0;
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = rng();
        const int target = 1 + static_cast<int>(rng() % unsigned(maxActions));
        const int delayUs = static_cast<int>(rng() % 40000);
        SCOPED_TRACE(::testing::Message() << "run " << run << ", seed " << seed << ", killed "
                                          << delayUs << " us after action " << target);
        const DataFolder dir;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The read end first: it may be the number the reports go to.
        posix_spawn_file_actions_addclose(&files, pipeFds[0]);
        posix_spawn_file_actions_adddup2(&files, pipeFds[1], kReportFd);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("TENFOLD_KILL_CHILD=" + dir.path().string());
        env.push_back("TENFOLD_KILL_SEED=" + std::to_string(seed));
        // These pointers reach into the strings of env, so nothing may be added to env from here
        // on: growing it could move them.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=SuddenEnd.*";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), &files, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        ::close(pipeFds[1]);

        Reports r;
        std::string partial;
        readReports(
            pipeFds[0], r, partial, [&] { return r.last >= target; }, 120.0);
        // At the default pace of 20 ms an action, a delay below 40 ms can land in the middle of an
        // action or between two.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Picks up what the child reported between the first pass and its death. The condition
        // never holds, so this ends at end of file or after a second.
        readReports(
            pipeFds[0], r, partial, [] { return false; }, 1.0);
        ::close(pipeFds[0]);
        // A failed assertion in the child also lands here, because it returns from the test and
        // exits normally.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the game ended by itself: status " << status << ", last " << r.last;
        ASSERT_GE(r.last, 1) << "the game never played";

        // The next launch: the game is offered and rebuilds the table the file holds.
        GameHarness h(dir.options());
        const std::optional<std::string> text = files::readSave(dir.path());
        ASSERT_TRUE(text) << "the game is lost";
        const std::optional<GameSave> saved = GameSave::fromJson(*text);
        ASSERT_TRUE(saved && saved->isConsistent()) << "the file is not a game";
        ASSERT_TRUE(h.game().saveSystem->canLoadGame());
        ++kept;
        const uint64_t back = hashOf(*saved->position());
        const int L = r.last;
        // With action 12 the last done, the file may hold the table after 12, or after 13 if that
        // was under way; the table after 11 counts as one behind, and anything else fails. The
        // count check keeps the lookup from adding a zero hash for an action never announced.
        if (back == r.done[L] || (r.next.count(L + 1) && back == r.next[L + 1])) {
            ++exact;
        } else {
            EXPECT_TRUE(r.done.count(L - 1) && back == r.done[L - 1])
                << "more than one action lost (last done " << L << ")";
            ++oneBehind;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos)
                << "left behind: " << e.path().filename();
        // Resuming through the window shows that the game builds the same table from the file as
        // the test read out of it.
        startThroughWindow(h, "LoadLastSavedGame");
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(hashOf(ScenePosition::of(table(h))), back) << "the resumed table";
    }
    std::printf("sudden ends: %d, games kept %d, as last played %d, one action behind %d\n", runs,
                kept, exact, oneBehind);
}

}  // namespace
}  // namespace tf
