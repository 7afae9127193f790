/*
 * Checks that a folder has one lock holder at a time and that the lock ends with its holder's
 * scope or process. A second lock object reports the clash through heldElsewhere instead of
 * waiting. When a link occupies the lock file's name, both answers are false, which sets that case
 * apart from a rival holder.
 */
#include "platform/store/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/store/temp_dir.h"

namespace fs = std::filesystem;
using pf::FolderLock;

namespace {

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
    TempDir dir;
    {
        const FolderLock first(dir.path());
        ASSERT_TRUE(first.held());
        const FolderLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        struct stat st {};
        ASSERT_EQ(::stat((dir.path() / FolderLock::kFile).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Both locks above ended with the inner scope, so nothing holds the folder now.
    const FolderLock after(dir.path());
    EXPECT_TRUE(after.held());
}

// A holder killed outright leaves the folder free for the next launch.
TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL ends the child inside pause, so this lock's destructor never runs.
        const FolderLock lock(dir.path());
        const char held = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has tried for the lock; without it the next check could run too
    // early.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(FolderLock(dir.path()).heldElsewhere());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(FolderLock(dir.path()).held());
}

// A link under the lock's name is not followed; the folder is then not locked, and not said
// to be held by anyone.
TEST(FolderLock, ALinkUnderItsNameIsNotFollowed) {
    TempDir dir;
    const fs::path target = dir.path() / "someone's file";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, dir.path() / FolderLock::kFile);
    const FolderLock lock(dir.path());
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldElsewhere());
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
}

}  // namespace
