// A second copy of the game launched on a data folder already in use: it changes nothing there,
// says so, and ends with a status of its own, so that neither game is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_app.h"
#include "platform/store/folder_lock.h"
#include "tests/app/state/save/save_files.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out[e.path().filename().string()] = s.str();
    }
    return out;
}

TEST(SecondLaunch, OnAFolderInUseChangesNothingAndSaysSo) {
    files::TempDir dir;
    files::writeSave(dir.path(), files::lastRunGame().dump());
    std::ofstream(dir.path() / "prefs.json") << R"({"Bg": 2, "Played": 7})";
    const pf::FolderLock first(dir.path());  // the copy already open
    ASSERT_TRUE(first.held());
    const auto before = filesIn(dir.path());

    DesktopOptions options;
    options.dataDir = dir.path();
    options.splash = false;
    ::testing::internal::CaptureStderr();
    const int status = DesktopApp(options).run();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, DesktopApp::kAlreadyOpen);
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("Tenfold is already open on the data folder"), std::string::npos) << said;
    EXPECT_NE(said.find(dir.path().string()), std::string::npos) << said;
    EXPECT_EQ(filesIn(dir.path()), before);
}

// The game itself, beside this test's program in the build folder.
fs::path gameProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tenfold";
}

// Starts the game on `dir` with its standard error into `errFile` (and its output into
// nothing); with `solve`, the solver on the folder's saved game instead of the window.
pid_t launch(const fs::path& dir, const fs::path& errFile, bool solve = false) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    const int out = ::open("/dev/null", O_WRONLY);
    if (out >= 0) ::dup2(out, 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string program = gameProgram().string(), data = dir.string();
    if (solve) {
        ::execl(program.c_str(), program.c_str(), "--solve", "--saved", "--data-dir", data.c_str(),
                "--budget-ms", "200", static_cast<char*>(nullptr));
    } else {
        ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--no-splash",
                "--size", "540x960", static_cast<char*>(nullptr));
    }
    ::_exit(127);
}

// The exit status, or -1 when the process did not end within `seconds`.
int waitFor(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Two real launches: the first holds the folder for as long as it runs, the second ends at
// once without touching it, and once the first has quit the folder is free.
TEST(SecondLaunch, TheRunningGameHoldsItsFolderUntilItQuits) {
    if (!fs::exists(gameProgram())) GTEST_SKIP() << "no game program at " << gameProgram();
    files::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    files::writeSave(data, files::lastRunGame().dump());
    const pid_t first = launch(data, dir.path() / "first.err");
    ASSERT_GT(first, 0);
    bool held = false;
    for (int i = 0; i < 1000 && !held; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held = fs::exists(data / "prefs.json") && pf::FolderLock(data).heldElsewhere();
    }
    if (!held) {
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        FAIL() << "the first launch never held its folder";
    }
    const auto before = filesIn(data);
    const pid_t second = launch(data, dir.path() / "second.err");
    const int status = waitFor(second, 20.0);
    if (status < 0) ::kill(second, SIGKILL);
    EXPECT_EQ(status, DesktopApp::kAlreadyOpen);
    std::ifstream err(dir.path() / "second.err");
    std::stringstream said;
    said << err.rdbuf();
    EXPECT_NE(said.str().find("already open"), std::string::npos) << said.str();
    EXPECT_EQ(filesIn(data), before);

    // The solver reads the folder beside the running game: it takes no lock.
    const pid_t solver = launch(data, dir.path() / "solver.err", true);
    const int solved = waitFor(solver, 20.0);
    if (solved < 0) ::kill(solver, SIGKILL);
    EXPECT_TRUE(solved == 0 || solved == 1 || solved == 3) << "status " << solved;

    ::kill(first, SIGTERM);
    EXPECT_EQ(waitFor(first, 20.0), 0);
    EXPECT_TRUE(pf::FolderLock(data).held());
}

}  // namespace
}  // namespace tf
