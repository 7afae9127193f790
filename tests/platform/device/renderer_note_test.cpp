// The note on which renderer suits the machine: kept like the game's other files, and never a
// way to hang the start or to write through a link.
#include "platform/device/sdl/renderer_note.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/sdl/sdl_window.h"
#include "platform/store/storage.h"
#include "tests/platform/store/temp_dir.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RendererNote, KeepsTheChoiceForTheDevicesItWasFoundWith) {
    TempDir dir;
    const Storage store(dir.path());
    const RendererNote note(&store);
    EXPECT_EQ(note.read("card0 "), "");
    ASSERT_TRUE(note.write("card0 ", "software"));
    EXPECT_EQ(note.read("card0 "), "software");
    EXPECT_EQ(note.read("card0 card1 "), "") << "other devices: to be found out again";
    struct stat st {};
    ASSERT_EQ(::lstat((dir.path() / RendererNote::kFile).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(RendererNote(nullptr).read("card0 "), "");
    EXPECT_FALSE(RendererNote(nullptr).write("card0 ", "opengl"));
}

TEST(RendererNote, ALinkUnderItsNameIsReplacedNotFollowed) {
    TempDir dir;
    const fs::path target = dir.path() / "elsewhere.txt";
    std::ofstream(target) << "opengl\ncard0 \n";
    fs::create_symlink(target, dir.path() / RendererNote::kFile);
    const Storage store(dir.path());
    const RendererNote note(&store);
    EXPECT_EQ(note.read("card0 "), "") << "a link is no note";
    ASSERT_TRUE(note.write("card0 ", "software"));
    EXPECT_EQ(textOf(target), "opengl\ncard0 \n");
    EXPECT_FALSE(fs::is_symlink(dir.path() / RendererNote::kFile));
    EXPECT_EQ(note.read("card0 "), "software");
}

// A FIFO under the note's name: the window opens at once (a blocking open would wait for a
// writer for ever), in a child so that a hang fails the test instead of stalling it.
TEST(RendererNote, AFifoUnderItsNameNeitherHangsTheWindowNorIsRead) {
    TempDir dir;
    const fs::path fifo = dir.path() / RendererNote::kFile;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Storage store(dir.path());
    EXPECT_EQ(RendererNote(&store).read(""), "");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SdlWindow window(64, 48, &store);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    pid_t done = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the window did not open with a FIFO for its note";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "left as it was";
}

}  // namespace
}  // namespace pf
