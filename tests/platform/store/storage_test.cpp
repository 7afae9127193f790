/*
 * Exercises Storage against real folders: where the data folder lies, which names it accepts, and
 * what a write leaves behind when it succeeds, fails or is killed. The tests look at the disk
 * directly, through modes, directory listings and plain streams, as well as through Storage's own
 * answers. Child processes play the writers that die, and a small scratch mount plays the full or
 * read-only disk. The change listener is shared by the whole process, so the test that sets it
 * also takes it away again.
 */
#include "platform/store/storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "tests/platform/store/temp_dir.h"
#include "tests/support/scratch_mount.h"

namespace fs = std::filesystem;
using pf::Storage;

namespace {

// Keeps the setuid, setgid and sticky bits along with the permissions, so a stray one fails a
// comparison with 0700. If stat fails, the test is marked failed and the zeroed struct gives 0.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Includes hidden files, which is how a leftover temporary file with a leading dot shows up in the
// comparisons.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

void writePlain(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Sets or unsets environment variables for one scope.
class EnvGuard {
  public:
    void set(const char* name, const char* value) {
        // Only the first change of a name saves its value; a second set in the same scope would
        // otherwise record the test's own value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // and not by setting it to "".
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(Storage, CreatesDataDirAndParentsPrivately) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "a" / "b" / "tenfold";
    // The trailing slash must not survive: fs::path counts "tenfold/" and "tenfold" as different,
    // so the dataDir check below would fail.
    const Storage storage(dir.string() + "/");
    EXPECT_TRUE(storage.ok());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(storage.dataDir(), dir);
    EXPECT_EQ(storage.persistentDataPath(), dir.string());

    // A folder that exists already is used as it is.
    fs::create_directory(tmp.path() / "shared");
    // 0750 differs from the 0700 given to new folders, so a mode changed on opening would be
    // noticed.
    fs::permissions(tmp.path() / "shared", fs::perms(0750));
    EXPECT_TRUE(Storage(tmp.path() / "shared").ok());
    EXPECT_EQ(modeOf(tmp.path() / "shared"), 0750u);
}

TEST(Storage, DefaultDataDirFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/tenfold"},
        {nullptr, "/home/player/.local/share/tenfold"},
        {"", "/home/player/.local/share/tenfold"},
        {"relative/data", "/home/player/.local/share/tenfold"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the real HOME and XDG_DATA_HOME are back before the next one
        // starts.
        EnvGuard env;
        env.set("HOME", "/home/player");
        env.set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Storage::defaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(Storage, WritesReadsAndReplacesWholeTexts) {
    TempDir tmp;
    const Storage storage(tmp.path() / "data");
    // The length is given because the text holds a zero byte; built from the literal alone, the
    // string would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(storage.writeAtomic("prefs.json", "first version, longer than the next"));
    // Shorter than the text it replaces, so a write that did not drop the old contents would leave
    // their tail behind these 5 bytes.
    ASSERT_TRUE(storage.writeAtomic("prefs.json", binary));
    EXPECT_EQ(storage.readText("prefs.json"), binary);
    EXPECT_TRUE(storage.writeAtomic(tmp.path() / "data" / "empty.txt", ""));
    // An empty file reads as an empty text, which is distinct from the nullopt of a file that
    // can't be read.
    EXPECT_EQ(storage.readText("empty.txt"), "");

    EXPECT_TRUE(storage.exists("prefs.json"));
    EXPECT_EQ(modeOf(tmp.path() / "data" / "prefs.json"), 0600u);
    // No temporary file is left behind.
    EXPECT_EQ(namesIn(tmp.path() / "data"), (std::set<std::string>{"prefs.json", "empty.txt"}));
}

TEST(Storage, ReadsNothingFromWhatIsNoReadableFile) {
    TempDir tmp;
    const Storage storage(tmp.path());
    fs::create_directory(tmp.path() / "folder");
    // A plain open of a fifo for reading waits for a writer, and none comes here, so a reader that
    // did that would hang the test.
    ASSERT_EQ(::mkfifo((tmp.path() / "fifo").c_str(), 0600), 0);
    for (const char* name : {"missing.json", "folder", "fifo"}) {
        EXPECT_EQ(storage.readText(name), std::nullopt) << name;
    }
    EXPECT_FALSE(storage.exists("missing.json"));
}

TEST(Storage, FailedWriteLeavesTargetAndNoTemporaryFile) {
    TempDir tmp;
    const Storage storage(tmp.path());
    // Renaming a file over a folder fails after the temporary file was written.
    fs::create_directory(tmp.path() / "save.json");
    writePlain(tmp.path() / "save.json" / "inside", "kept");
    EXPECT_FALSE(storage.writeAtomic("save.json", "new text"));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "save.json"));
    EXPECT_EQ(storage.readText("save.json/inside"), "kept");
    // The folder of the target does not exist.
    EXPECT_FALSE(storage.writeAtomic("missing/save.json", "new text"));
    // One listing covers both failures: no temporary file remains, and the "missing" folder was
    // not created on the way.
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"save.json"});
}

TEST(Storage, RefusesNamesOutsideTheDataDir) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    const Storage storage(dir);
    writePlain(tmp.path() / "secret.txt", "outside");

    // Three kinds of name: those that lead out of the folder, relative or absolute; those that
    // mean the folder itself (its path, "" and "."); and "sub/", which ends in a slash and so
    // names no file.
    const fs::path refused[] = {
        "../secret.txt",
        "sub/../../secret.txt",
        tmp.path() / "secret.txt",
        dir / ".." / "x",
        dir,
        "",
        ".",
        "sub/",
        "/etc/passwd",
    };
    for (const auto& name : refused) {
        EXPECT_EQ(storage.readText(name), std::nullopt) << name;
        EXPECT_FALSE(storage.writeAtomic(name, "overwritten")) << name;
        EXPECT_FALSE(storage.exists(name)) << name;
    }
    // The refused dir/../x must not have landed inside the folder as x, with its ".." dropped.
    EXPECT_EQ(storage.readText(dir / "x"), std::nullopt);
    std::ifstream in(tmp.path() / "secret.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
    EXPECT_TRUE(fs::is_empty(dir));

    // Names that stay inside are fine, however they are spelt.
    EXPECT_TRUE(storage.writeAtomic(dir / "in.json", "1"));
    // There is no folder "sub", so the system could not follow this path as written; the ".." has
    // to be resolved in the name first.
    EXPECT_EQ(storage.readText("sub/../in.json"), "1");
}

// A writer that rewrites a large file over and over is watched, then killed at a random moment:
// the target must never be seen torn, and must hold one complete version after the crash.
TEST(Storage, KilledWriterLeavesOneCompleteVersion) {
    TempDir tmp;
    const Storage storage(tmp.path());
    const fs::path target = tmp.path() / "save.json";
    // Distinct sizes, so that a glance at the size tells a torn file.
    const std::vector<std::string> versions = {std::string(9 << 20, 'a'), std::string(6 << 20, 'b'),
                                               std::string(15 << 19, 'c')};
    ASSERT_TRUE(storage.writeAtomic("save.json", versions[0]));

    // The fixed seed gives the same list of delays on every run, though where in a write the kill
    // lands still depends on scheduling.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 8; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            if (::write(ready[1], "x", 1) != 1) ::_exit(1);
            // The loop has no way out, so the child never returns into the test's own code. It
            // starts at 1 so that the first write differs from the version already on disk.
            for (size_t i = 1;; ++i)
                storage.writeAtomic("save.json", versions[i % versions.size()]);
        }
        // Ends the child on every way out of the round, including a failed ASSERT, which returns
        // from the test at once.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } reaper{pid};
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child dies before sending, read
        // returns 0 and the test fails instead of hanging.
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);

        // Watches for 0 to just under 80 ms before the kill.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 80000);
        while (std::chrono::steady_clock::now() < until) {
            struct stat st {};
            // The name must exist at every instant, so a writer that removed the old file before
            // putting the new one in place would be caught here.
            ASSERT_EQ(::stat(target.c_str(), &st), 0) << "round " << round << ": target missing";
            const auto size = static_cast<size_t>(st.st_size);
            ASSERT_TRUE(std::any_of(versions.begin(), versions.end(),
                                    [&](const std::string& v) { return v.size() == size; }))
                << "round " << round << ": seen torn at " << size << " bytes";
        }
        ASSERT_EQ(::kill(pid, SIGKILL), 0);

        const auto text = storage.readText("save.json");
        ASSERT_TRUE(text.has_value());
        // Compares whole contents, which also catches a mix of two versions that happens to have a
        // valid size.
        EXPECT_TRUE(std::find(versions.begin(), versions.end(), *text) != versions.end())
            << "round " << round << ": torn file of " << text->size() << " bytes";
    }
}

// What a killed write left is removed by the next start; a write of a copy still running is not.
TEST(Storage, OpeningRemovesTemporaryFilesOfWritersThatAreGone) {
    TempDir tmp;
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    // The child has to be reaped: until then its process id still exists and its writer would not
    // look gone.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const auto name = [](pid_t pid) { return ".Save.json.tmp." + std::to_string(pid) + ".0"; };
    // Three leftovers: one from a process that has ended, one from the parent process, which is
    // still running, and one whose name carries no process id. Only the first may go.
    for (const std::string& n : {name(gone), name(::getppid()), std::string(".tmp.notes")})
        std::ofstream(tmp.path() / n) << "half";
    const Storage storage(tmp.path());
    EXPECT_FALSE(fs::exists(tmp.path() / name(gone)));
    EXPECT_TRUE(fs::exists(tmp.path() / name(::getppid())));
    EXPECT_TRUE(fs::exists(tmp.path() / ".tmp.notes"));
}

TEST(Storage, TellsWhyTheLastWriteFailed) {
    TempDir tmp;
    const Storage storage(tmp.path());
    EXPECT_FALSE(storage.lastWriteFailed());
    fs::create_directory(tmp.path() / "save.json");
    EXPECT_FALSE(storage.writeAtomic("save.json", "x"));
    // The reason comes from the failed rename over a folder, while the refused name below gives
    // EINVAL.
    EXPECT_EQ(storage.lastWriteError(), EISDIR);
    EXPECT_FALSE(storage.writeAtomic("../outside.json", "x"));
    EXPECT_EQ(storage.lastWriteError(), EINVAL);
    EXPECT_TRUE(storage.writeAtomic("prefs.json", "x"));
    // Without a name, the answer is about the latest write, so one success clears it even though
    // save.json still has its error.
    EXPECT_FALSE(storage.lastWriteFailed());
    // Each file keeps the word on its own last write.
    EXPECT_EQ(storage.lastWriteError(tmp.path() / "save.json"), EISDIR);
    EXPECT_EQ(storage.lastWriteError("prefs.json"), 0);
    EXPECT_EQ(storage.lastWriteError("never.json"), 0);

    // A data folder that is a file: nothing can be written in it, and the file stays as it was.
    writePlain(tmp.path() / "plain", "kept");
    const Storage inFile(tmp.path() / "plain");
    EXPECT_FALSE(inFile.ok());
    EXPECT_FALSE(inFile.writeAtomic("prefs.json", "x"));
    EXPECT_EQ(inFile.lastWriteError(), ENOTDIR);
    EXPECT_EQ(inFile.moveAside("prefs.json", "unreadable"), std::nullopt);
    std::ifstream in(tmp.path() / "plain");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST(Storage, MovingAsideNeverReplacesAnEarlierCopy) {
    TempDir tmp;
    const Storage storage(tmp.path());
    EXPECT_EQ(storage.moveAside("prefs.json", "unreadable"), std::nullopt);
    std::set<std::string> names;
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(storage.writeAtomic("prefs.json", text));
        const auto aside = storage.moveAside("prefs.json", "unreadable");
        ASSERT_TRUE(aside);
        EXPECT_EQ(aside->parent_path(), tmp.path());
        EXPECT_EQ(storage.readText(aside->filename()), text);
        names.insert(aside->filename().string());
    }
    // Three different names show that no copy replaced another, and the listing below that
    // prefs.json was moved and not copied.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(namesIn(tmp.path()), names);
}

// The browser build copies the folder to its database whenever a store changed it: every change
// must be told, and nothing that changed nothing.
std::atomic<int> changes{0};
void countChange() {
    ++changes;
}

TEST(Storage, TellsItsListenerOfEveryChangeAndOnlyOfChanges) {
    TempDir tmp;
    const Storage storage(tmp.path());
    Storage::setChangeListener(countChange);
    // Takes the listener away even when an ASSERT leaves early, so later tests don't call it.
    struct Unset {
        ~Unset() { Storage::setChangeListener(nullptr); }
    } unset;
    fs::create_directory(tmp.path() / "folder.json");
    struct Case {
        const char* what;
        std::function<bool()> act;
        int told;
    };
    // The order matters, as each case builds on the files left by those before: the second
    // moveAside finds nothing because the first took Save.json. Each act returns true when it went
    // as expected, failures included. The removal tells 2, one for its write and one for the
    // remove, and removing a missing file succeeds but tells 0.
    const std::vector<Case> cases = {
        {"a write", [&] { return storage.writeAtomic("Save.json", "{}"); }, 1},
        {"a write over it", [&] { return storage.writeAtomic("Save.json", "{ }"); }, 1},
        {"a failed write", [&] { return !storage.writeAtomic("folder.json", "x"); }, 0},
        {"a refused name", [&] { return !storage.writeAtomic("../out.json", "x"); }, 0},
        {"a file moved aside",
         [&] { return storage.moveAside("Save.json", "damaged").has_value(); }, 1},
        {"nothing to move aside", [&] { return !storage.moveAside("Save.json", "damaged"); }, 0},
        {"a removal",
         [&] { return storage.writeAtomic("R.json", "{}") && storage.remove("R.json"); }, 2},
        {"removing what is not there", [&] { return storage.remove("R.json"); }, 0},
    };
    for (const Case& c : cases) {
        changes = 0;
        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_EQ(changes.load(), c.told) << c.what;
    }
    // Writers on other threads (the recovery journal's) tell it too.
    changes = 0;
    // Joined before the count is read, so the write and its call to the listener are over.
    std::thread([&] { EXPECT_TRUE(storage.writeAtomic("Recovery.json", "{}")); }).join();
    EXPECT_EQ(changes.load(), 1);
}

// Both ways a folder refuses writes even to root: the disk is full, or it is mounted read-only.
TEST(Storage, FullOrReadOnlyDiskFailsWritesAndKeepsTheOldText) {
    struct Case {
        const char* name;
        bool readOnly;
        int error;
    };
    for (const Case& c : {Case{"full", false, ENOSPC}, Case{"read-only", true, EROFS}}) {
        SCOPED_TRACE(c.name);
        ScratchMount disk(256 << 10);
        // Where the mount can't be made, the test is skipped and not failed.
        if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
        const Storage storage(disk.path());
        // Written while the disk still has room, so there is an old text to keep.
        ASSERT_TRUE(storage.writeAtomic("Save.json", "old"));
        ASSERT_TRUE(c.readOnly ? disk.setReadOnly(true) : disk.fill());
        EXPECT_FALSE(storage.writeAtomic("Save.json", std::string(64 << 10, 'n')));
        EXPECT_EQ(storage.lastWriteError(), c.error);
        EXPECT_EQ(storage.readText("Save.json"), "old");
        std::set<std::string> expected{"Save.json"};
        // The file that fills the disk shows up in the listing too; anything beyond these names
        // would be a leftover temporary file.
        if (!c.readOnly) expected.insert(".filler");
        EXPECT_EQ(namesIn(disk.path()), expected);
        ASSERT_TRUE(c.readOnly ? disk.setReadOnly(false) : disk.freeUp());
        // The same Storage object must work again once the disk does, without being reopened.
        EXPECT_TRUE(storage.writeAtomic("Save.json", "new"));
        EXPECT_EQ(storage.readText("Save.json"), "new");
    }
}
