#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/position.h"
#include "platform/store/storage.h"
#include "state/game_manager.h"
#include "state/recovery_journal.h"
#include "state/save_system.h"
#include "table/game_save.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

std::optional<std::string> text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path journalPath(const std::filesystem::path& dir) {
    return dir / RecoveryJournal::kFile;
}

// The journal on disk once the writer has caught up.
std::optional<std::string> journal(GameHarness& h) {
    h.step();
    h.game().recovery->flush();
    return text(journalPath(h.dataDir()));
}

// The game a file holds as the player sees it: the cards, the stock, the runs and the counts,
// and the undo stack (positions of the pictures on the table may round differently).
struct Seen {
    std::optional<model::Position> position;
    std::vector<int> scores, moves;
    size_t undos = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const std::string& json) {
    const std::optional<GameSave> s = GameSave::fromJson(json);
    if (!s || !s->isConsistent()) return {};
    return {s->position(), s->Scorelist, s->Moveslist, s->UndoMoves.size()};
}

Seen seen(GameHarness& h) {
    return seen(h.game().saveSystem->capture().toJson());
}

// A game ended without the app being told (a crash, a killed process, a power cut): after every
// move, deal and undo the journal holds the table as it is, whole; the next launch makes it the
// saved game and resumes the last move.
TEST(RecoveryJournal, AGameEndedWithoutWarningResumesAtItsLastAction) {
    const DataFolder dir;
    std::string last;
    int moves = 0;
    {
        GameHarness h(dir.options());
        h.dealDeck(scriptedRunDeck());
        h.goToBackground();  // an older Save.json, the game before these actions
        h.comeBack();
        EXPECT_FALSE(journal(h)) << "nothing new since the clean save";
        const auto act = [&](const char* what, auto&& action) {
            SCOPED_TRACE(what);
            action();
            ASSERT_TRUE(settle(h));
            const std::optional<std::string> j = journal(h);
            ASSERT_TRUE(j);
            ASSERT_TRUE(seen(*j).position) << "not a whole game";
            EXPECT_TRUE(seen(*j) == seen(h)) << "not the live table";
            const int writes = h.game().recovery->writes();
            h.advance(0.5f);
            EXPECT_EQ(h.game().recovery->writes(), writes) << "frames at rest wrote again";
        };
        act("move", [&] { moveTopAndWait(h, 1, 0); });
        act("second move", [&] { moveTopAndWait(h, 2, 0); });
        act("deal", [&] { pressStock(h); });
        act("undo", [&] { pressUndo(h); });
        act("move after the undo", [&] { moveTopAndWait(h, 3, 0); });
        last = *journal(h);
        moves = state(h).currentMoves;
        ASSERT_GT(moves, 0);
    }  // gone, without a pause or a quit
    GameHarness h(dir.options());
    EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path())));
    EXPECT_TRUE(text(dir.path() / "Save.json") == last);
    startThroughWindow(h, "LoadLastSavedGame");
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves);
    EXPECT_TRUE(seen(h) == seen(last));
}

// A frame loop sleeps once the scene says nothing is due: by then the move a tap made is
// already in the journal, not left for whatever wakes the loop next.
TEST(RecoveryJournal, TheMoveIsRecordedBeforeTheLoopMaySleep) {
    const DataFolder dir;
    GameHarness h(dir.options());
    h.dealDeck(scriptedRunDeck());
    ASSERT_TRUE(settle(h));
    for (const int from : {1, 2, 3}) {
        SCOPED_TRACE(from);
        const int writes = h.game().recovery->writes();
        h.tap(grip(h, cardAt(h, from, columnSize(h, from) - 1)));
        int frames = 0;
        do {
            h.step();
        } while (h.scene().nextFrameDue() <= GameHarness::kFrame && ++frames < 600);
        h.game().recovery->flush();
        EXPECT_GT(h.game().recovery->writes(), writes) << "asleep with the move unrecorded";
        const std::optional<std::string> j = text(journalPath(dir.path()));
        ASSERT_TRUE(j);
        EXPECT_TRUE(seen(*j) == seen(h));
        EXPECT_EQ(state(h).currentMoves, from);
    }
}

// The journal captures into lists it keeps between moves: what a bigger game left in them (more
// cards, undo records, stock deals) never shows through into a smaller one.
TEST(RecoveryJournal, ACaptureIntoAnOlderGameHoldsOnlyTheNewOne) {
    GameHarness h;
    h.dealDeck(scriptedRunDeck());
    moveTopAndWait(h, 1, 0);
    dealStock(h);
    dealStock(h);
    GameSave kept = h.game().saveSystem->capture();
    kept.completeBigK_array.push_back(kept.ListOfSavedGroupPokers[0].ListOfSavedPokers[0]);
    kept.ListOfSavedGroupPokers.emplace_back();
    h.dealDeck(scriptedRunDeck());
    h.game().saveSystem->captureInto(kept);
    EXPECT_EQ(kept.toJson(), h.game().saveSystem->capture().toJson());
}

// The journal lasts only while it is newer than Save.json: a clean save and a won game drop
// it, so an older journal never overrides what the player last left.
TEST(RecoveryJournal, ACleanSaveOrAWinDropsIt) {
    const DataFolder dir;
    {
        GameHarness h(dir.options());
        h.dealDeck(scriptedRunDeck());
        moveTopAndWait(h, 1, 0);
        ASSERT_TRUE(journal(h));
        h.goToBackground();
        EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path())));
        h.comeBack();
        moveTopAndWait(h, 2, 0);
        ASSERT_TRUE(journal(h));
        h.quitApp();
        EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path())));
    }
    GameHarness h(dir.options());
    winTheGame(h);
    h.advance(0.2f);
    EXPECT_FALSE(journal(h)) << "the position before the win is no game to come back to";
}

// A journal the game cannot use (cut short, hand-edited, another program's) is kept aside for
// its owner; the saved game stays the one offered.
TEST(RecoveryJournal, ADamagedJournalIsMovedAsideAndTheSavedGameStays) {
    const DataFolder dir;
    {
        GameHarness h(dir.options());
        h.dealDeck(scriptedRunDeck());
        moveTopAndWait(h, 1, 0);
        h.goToBackground();
    }
    const std::optional<std::string> saved = text(dir.path() / "Save.json");
    ASSERT_TRUE(saved);
    for (const std::string& bad : {saved->substr(0, saved->size() / 2), std::string("{}")}) {
        std::ofstream(journalPath(dir.path()), std::ios::binary) << bad;
        GameHarness h(dir.options());
        EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path())));
        EXPECT_EQ(text(dir.path() / "Save.json"), saved);
        EXPECT_TRUE(h.game().saveSystem->canLoadGame());
    }
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().starts_with("Recovery.damaged-") ? 1 : 0;
    EXPECT_EQ(aside, 2);
}

}  // namespace
}  // namespace tf
