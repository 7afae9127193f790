#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "platform/ui/text.h"
#include "shell/escape_window.h"
#include "state/game_manager.h"
#include "state/recovery_journal.h"
#include "state/save_system.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_driver.h"
#include "tests/support/scratch_mount.h"

namespace tf {
namespace {

std::optional<std::string> text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the quit window says, opened by the back key and closed again.
std::string quitMessage(GameHarness& h) {
    h.backKey(1);
    h.advance(0.5f);
    const std::string said = h.game().quitWindow->Message->text();
    EXPECT_TRUE(h.pressButton("QuitNo"));
    h.advance(0.5f);
    return said;
}

// A move onto column 0, with the journal it leaves written (or failed) by the time it returns.
void moveAndRecord(GameHarness& h, int from) {
    play::moveTopAndWait(h, from, 0);
    h.advance(1.f);
    h.game().recovery->flush();
}

// A small disk of a test's own, and the data folder on it.
struct SmallDisk {
    ScratchMount disk{512 << 10};
    std::filesystem::path dir = disk.path() / "data";
};

// A game already on disk, then a launch that cannot write: the player plays on, the writes fail
// and say why, the frame loop does not hammer the disk, and both files keep their last good
// text; once the disk takes writes again the next save and flush go through.
TEST(WriteFaults, AFullOrReadOnlyDiskLosesNoFileAndBacksOff) {
    struct Case {
        const char* name;
        bool readOnly;
        int error;
    };
    for (const Case& c : {Case{"full", false, ENOSPC}, Case{"read-only", true, EROFS}}) {
        SCOPED_TRACE(c.name);
        ScratchMount disk(512 << 10);
        if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
        const std::filesystem::path dir = disk.path() / "data";
        {
            GameHarness h({.dataDir = dir});
            h.dealDeck(play::scriptedRunDeck());
            play::moveTopAndWait(h, 1, 0);
            h.goToBackground();
        }
        const auto save = text(dir / "Save.json");
        const auto prefs = text(dir / "prefs.json");
        ASSERT_TRUE(save && prefs);
        ASSERT_TRUE(c.readOnly ? disk.setReadOnly(true) : disk.fill());

        GameHarness h({.dataDir = dir});
        play::startThroughWindow(h, "LoadLastSavedGame", 1.5f);
        ASSERT_TRUE(h.game().gameManager->GameStarted);
        play::moveTopAndWait(h, 2, 0);  // counts a game played: a preference to write
        h.advance(10.f);
        EXPECT_TRUE(h.prefs().writeFailing());
        EXPECT_EQ(h.prefs().lastWriteError(), c.error);
        // Now, 1 s and 3 s after the first failure, and 7 s if the game started late.
        EXPECT_LE(h.prefs().failedWrites(), 4);
        // The player is told, once, and the quit window does not promise a saved game.
        EXPECT_EQ(h.game().gameManager->notTxt->text(), SaveSystem::troubleText(c.error));
        EXPECT_EQ(quitMessage(h), EscapeWindow::kCannotSaveText);
        h.game().gameManager->notTxt->setText("");
        play::moveTopAndWait(h, 3, 0);
        h.advance(10.f);
        EXPECT_EQ(h.game().gameManager->notTxt->text(), "");
        h.goToBackground();
        EXPECT_EQ(h.storage().lastWriteError("Save.json"), c.error);
        EXPECT_EQ(h.storage().lastWriteError("prefs.json"), c.error);
        h.comeBack();
        EXPECT_EQ(text(dir / "Save.json"), save);
        EXPECT_EQ(text(dir / "prefs.json"), prefs);
        EXPECT_TRUE(h.game().saveSystem->canLoadGame());

        ASSERT_TRUE(c.readOnly ? disk.setReadOnly(false) : disk.freeUp());
        h.goToBackground();
        EXPECT_EQ(h.storage().lastWriteError("Save.json"), 0);
        EXPECT_FALSE(h.prefs().writeFailing());
        EXPECT_NE(text(dir / "Save.json"), save);
        const auto resumed = h.game().saveSystem->readSave();
        ASSERT_TRUE(resumed);
        EXPECT_EQ(resumed->Moveslist.back(), 3);
        h.comeBack();
        EXPECT_EQ(quitMessage(h), EscapeWindow::kSavedText);
    }
}

// Before any write of the game has ended (none made yet, or the journal's first still on its
// thread) nothing says the disk takes writes again: a failed preference write waits out its
// delay, however the writer's thread is timed.
TEST(WriteFaults, AFailedPreferenceWriteWaitsUntilAGameWriteGoesThrough) {
    SmallDisk d;
    if (d.disk.unavailable()) GTEST_SKIP() << *d.disk.unavailable();
    { GameHarness first({.dataDir = d.dir}); }
    ASSERT_TRUE(d.disk.fill());
    GameHarness h({.dataDir = d.dir});
    ASSERT_FALSE(h.game().gameManager->GameStarted);
    ASSERT_EQ(h.prefs().failedWrites(), 0);
    h.prefs().setInt("WriteProbe", 1);
    h.step();
    ASSERT_EQ(h.prefs().failedWrites(), 1);
    const int failed = h.prefs().failedWrites();
    h.advance(0.5f);
    EXPECT_EQ(h.prefs().failedWrites(), failed) << "tried again before its delay";
    EXPECT_EQ(h.game().recovery->writes(), 0);
}

// The quit window tells how the last write went: a save that failed on a full disk is
// forgotten once the disk takes the game again (here the journal kept after a move).
TEST(WriteFaults, TheQuitWindowFollowsTheLastWrite) {
    SmallDisk d;
    if (d.disk.unavailable()) GTEST_SKIP() << *d.disk.unavailable();
    ScratchMount& disk = d.disk;
    const std::filesystem::path& dir = d.dir;
    GameHarness h({.dataDir = dir});
    h.dealDeck(play::scriptedRunDeck());
    play::moveTopAndWait(h, 1, 0);
    ASSERT_TRUE(disk.fill());
    h.goToBackground();
    ASSERT_EQ(h.storage().lastWriteError("Save.json"), ENOSPC);
    h.comeBack();
    h.advance(1.f);
    EXPECT_EQ(quitMessage(h), EscapeWindow::kCannotSaveText);

    ASSERT_TRUE(disk.freeUp());
    moveAndRecord(h, 2);
    ASSERT_EQ(h.game().recovery->lastWriteError(), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / RecoveryJournal::kFile));
    EXPECT_EQ(quitMessage(h), EscapeWindow::kSavedText);

    // And the other way: the disk fills again, and the next write says so.
    ASSERT_TRUE(disk.fill());
    moveAndRecord(h, 3);
    EXPECT_EQ(quitMessage(h), EscapeWindow::kCannotSaveText);
}

// The data folder deleted while the game runs: the next write makes it again, private, and
// the game is saved; where it cannot be made again the player is told, once.
TEST(WriteFaults, ADeletedDataFolderIsMadeAgain) {
    SmallDisk d;
    if (d.disk.unavailable()) GTEST_SKIP() << *d.disk.unavailable();
    ScratchMount& disk = d.disk;
    const std::filesystem::path& dir = d.dir;
    GameHarness h({.dataDir = dir});
    h.dealDeck(play::scriptedRunDeck());
    play::moveTopAndWait(h, 1, 0);
    h.goToBackground();
    h.comeBack();
    std::filesystem::remove_all(dir);

    moveAndRecord(h, 2);
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::exists(dir / RecoveryJournal::kFile));
    h.goToBackground();
    const auto saved = h.game().saveSystem->readSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Moveslist.back(), 2);
    h.comeBack();
    EXPECT_EQ(h.game().gameManager->notTxt->text(), "");

    std::filesystem::remove_all(dir);
    ASSERT_TRUE(disk.setReadOnly(true));
    moveAndRecord(h, 3);
    h.advance(2.f);
    EXPECT_EQ(h.game().gameManager->notTxt->text(), SaveSystem::troubleText(EROFS));
    h.game().gameManager->notTxt->setText("");
    play::moveTopAndWait(h, 4, 0);
    h.advance(6.f);
    EXPECT_EQ(h.game().gameManager->notTxt->text(), "") << "told once";
    EXPECT_FALSE(std::filesystem::exists(dir));
    ASSERT_TRUE(disk.setReadOnly(false));
}

// The data folder's name is taken by a file: the game runs in memory, writes nothing, and
// leaves that file as it was.
TEST(WriteFaults, AFileWhereTheDataFolderShouldBeIsLeftAlone) {
    files::TempDir tmp;
    const std::filesystem::path dir = tmp.path() / "tenfold";
    std::ofstream(dir) << "someone's file";
    GameHarness h({.dataDir = dir});
    EXPECT_FALSE(h.storage().ok());
    h.dealDeck(play::scriptedRunDeck());
    play::moveTopAndWait(h, 1, 0);
    h.advance(5.f);
    EXPECT_TRUE(h.prefs().writeFailing());
    h.goToBackground();
    EXPECT_EQ(h.storage().lastWriteError("Save.json"), ENOTDIR);
    h.comeBack();
    play::moveTopAndWait(h, 2, 0);
    EXPECT_EQ(h.game().gameManager->currentMoves, 2);
    EXPECT_EQ(h.game().gameManager->notTxt->text(), SaveSystem::troubleText(ENOTDIR));
    h.quitApp();
    EXPECT_EQ(text(dir), "someone's file");
}

}  // namespace
}  // namespace tf
