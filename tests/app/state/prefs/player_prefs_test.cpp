/*
 * Checks how settings and statistics are kept in the key-value store and how a starting game takes
 * them up. The first tests fix the encoding of booleans, counters and per-level keys on a bare
 * `pf::Prefs` with no storage behind it. The later ones run the whole game on a data folder: an
 * empty folder must receive the defaults and show the tutorial, while a folder with a finished
 * first run must have its values read and left as they are. Those tests fill the folder before
 * they build the harness, because the choices are expected to hold from the first frames.
 */
#include "table/player_prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "platform/ui/canvas_group.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/sound_manager.h"
#include "tests/support/deck_builder.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using tabletest::DataFolder;
using tabletest::dataIn;

// ---------------------------------------------------------------------------------------------
// Encodings.

struct BoolCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    std::optional<int> stored;  // none: the key was never written
    bool reads;
};

class BoolKey : public ::testing::TestWithParam<BoolCase> {};

// The key is left unset when a case has no value, so the same body covers the default too. A
// stored 2 must read as false: the test is equality with 1, not "anything but zero".
TEST_P(BoolKey, ReadsTrueOnlyForOne) {
    const BoolCase c = GetParam();
    // Values set on a store with null storage can be read back through the same object, which is
    // enough here and needs no folder.
    pf::Prefs store(nullptr);
    if (c.stored) store.setInt("CardsHighlight", *c.stored);
    EXPECT_EQ(PlayerPrefs(&store).GetBool("CardsHighlight"), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BoolKey,
    ::testing::Values(BoolCase{"Absent", std::nullopt, false}, BoolCase{"Zero", 0, false},
                      BoolCase{"One", 1, true}, BoolCase{"Two", 2, false},
                      BoolCase{"MinusOne", -1, false}, BoolCase{"Largest", INT_MAX, false}),
    [](const ::testing::TestParamInfo<BoolCase>& i) { return std::string(i.param.name); });

// The stored type counts as well as the number: 1.0 written as a float under a boolean key does
// not read as true, although it equals 1.
TEST(BoolKey, FloatOneIsNotTrue) {
    pf::Prefs store(nullptr);
    store.setFloat("HintAnimation", 1.f);
    EXPECT_FALSE(PlayerPrefs(&store).GetBool("HintAnimation"));
}

TEST(BoolKey, WritesOneAndZero) {
    pf::Prefs store(nullptr);
    const PlayerPrefs prefs(&store);
    prefs.SetBool("MixedSuit", true);
    // The fallback -5 is a value SetBool should not write, so a key that was never stored cannot
    // be mistaken for a 0 or a 1.
    EXPECT_EQ(store.getInt("MixedSuit", -5), 1);
    prefs.SetBool("MixedSuit", false);
    EXPECT_EQ(store.getInt("MixedSuit", -5), 0);
    // False is kept as a stored 0 and not by removing the key, so "switched off" stays distinct
    // from "never chosen".
    EXPECT_TRUE(prefs.HasKey("MixedSuit"));
}

// A missing counter counts from 0, so the first call stores 1. The call returns the new value:
// with 41 in the store it gives 42 and leaves 42 behind.
TEST(CounterKey, IncrementAddsOneToWhatIsStored) {
    pf::Prefs store(nullptr);
    const PlayerPrefs prefs(&store);
    prefs.Increment("GamesWon1");
    EXPECT_EQ(prefs.GetInt("GamesWon1"), 1);
    store.setInt("GamesWon1", 41);
    EXPECT_EQ(prefs.Increment("GamesWon1"), 42);
    EXPECT_EQ(prefs.GetInt("GamesWon1"), 42);
    // A count at the largest integer stays there instead of overflowing.
    store.setInt("GamesWon1", INT_MAX - 1);
    EXPECT_EQ(prefs.Increment("GamesWon1"), INT_MAX);
    EXPECT_EQ(prefs.Increment("GamesWon1"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("GamesWon1"), INT_MAX);
    // The limit holds at the upper end only. From the smallest integer the count goes up by one as
    // usual.
    store.setInt("GamesLost0", INT_MIN);
    EXPECT_EQ(prefs.Increment("GamesLost0"), INT_MIN + 1);
}

// The key is the name followed directly by the zero-based level index, with no separator: GamesWon
// and 1 give GamesWon1. Changing this form would cut players off from statistics already stored.
TEST(LevelKey, AppendsTheLevelIndexDigits) {
    struct Case {
        const char* name;
        int index;
        const char* key;
    };
    for (const Case c : {Case{"GamesPlayed", 0, "GamesPlayed0"}, Case{"GamesWon", 1, "GamesWon1"},
                         Case{"GamesLost", 2, "GamesLost2"}, Case{"HighScore", 0, "HighScore0"},
                         Case{"BestMoves", 1, "BestMoves1"}, Case{"BestTime", 2, "BestTime2"}}) {
        EXPECT_EQ(PlayerPrefs::LevelKey(c.name, c.index), c.key);
    }
}

// The statistics of a game land under the key of its suit level; the mixed-suits variant
// shares the keys of its level.
struct PlayedCase {
    const char* name;
    // The level as stored, counted from 1. GetLevel() and the statistics keys count from 0, so a
    // stored 3 belongs to GamesPlayed2.
    int level;
    int mixed;
    const char* counted;
};

class PlayedGame : public ::testing::TestWithParam<PlayedCase> {};

// Plays two moves in one game and reads the counters after each. The first must raise the counter
// of the chosen level to 1 and leave the other two at 0; the second must change nothing.
TEST_P(PlayedGame, FirstMoveCountsUnderTheLevelsKey) {
    const PlayedCase c = GetParam();
    DataFolder dir;
    tabletest::storeReturningRun(dir.path(), {{"Level", c.level}, {"MixedSuit", c.mixed}});
    GameHarness h(dataIn(dir.path()));
    EXPECT_EQ(h.game().gameController->GetLevel(), c.level - 1);
    // The four top cards give two legal moves in separate columns, 8 onto 9 and 4 onto 5, so the
    // second does not depend on what the first uncovers.
    h.dealDeck(DeckBuilder(c.level)
                   .top(0, kSpade, 8)
                   .top(1, kSpade, 9)
                   .top(2, kSpade, 4)
                   .top(3, kSpade, 5)
                   .build(),
               c.level);
    h.drag(h.cardWorld(h.column(0)->getLastPoker()), h.cardWorld(h.column(1)->getLastPoker()));
    // Stops here if the drag was not accepted, since the counters below would then say nothing
    // about counting.
    ASSERT_EQ(h.game().gameManager->currentMoves, 1);
    const PlayerPrefs prefs(&h.prefs());
    for (const char* key : {"GamesPlayed0", "GamesPlayed1", "GamesPlayed2"}) {
        EXPECT_EQ(prefs.GetInt(key), std::string(key) == c.counted ? 1 : 0) << key;
    }
    // A second move is the same game.
    h.advance(0.3f);
    h.drag(h.cardWorld(h.column(2)->getLastPoker()), h.cardWorld(h.column(3)->getLastPoker()));
    ASSERT_EQ(h.game().gameManager->currentMoves, 2);
    EXPECT_EQ(prefs.GetInt(c.counted), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedGame,
                         ::testing::Values(PlayedCase{"OneSuit", 1, 0, "GamesPlayed0"},
                                           PlayedCase{"TwoSuits", 2, 0, "GamesPlayed1"},
                                           PlayedCase{"FourSuits", 3, 0, "GamesPlayed2"},
                                           PlayedCase{"MixedOneSuit", 1, 1, "GamesPlayed0"}),
                         [](const ::testing::TestParamInfo<PlayedCase>& i) {
                             return std::string(i.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// First run and later runs.

GameHarness::Options firstRunIn(const std::filesystem::path& dir) {
    // These options do not force a first run. NextStartTakesTheReturningPath passes them for both
    // launches, and the second one takes the returning path because of what the folder holds by
    // then.
    return dataIn(dir, false);
}

// Where 0 is expected the fallback is -1, so a key that was never written fails instead of passing
// as 0. The same checks run on the live store and on one read back from disk.
void expectFirstRunValues(const pf::Prefs& store) {
    EXPECT_EQ(store.getInt("FirstTimeGameRunn"), 1);
    EXPECT_EQ(store.getInt("Level"), 1);
    EXPECT_EQ(store.getInt("MixedSuit", -1), 0);
    EXPECT_FLOAT_EQ(store.getFloat("SoundVolume", -1.f), 1.f);
    EXPECT_FLOAT_EQ(store.getFloat("MusicVolume", -1.f), 0.f);
    EXPECT_TRUE(store.hasKey("MusicVolume"));
    EXPECT_EQ(store.getInt("ScoreView"), 1);
    EXPECT_EQ(store.getInt("TimeView", -1), 0);
    EXPECT_EQ(store.getInt("MovesView"), 1);
    EXPECT_EQ(store.getInt("CardsHighlight", -1), 0);
    EXPECT_EQ(store.getInt("HintAnimation", -1), 0);
}

TEST(FirstRun, StoresTheDefaultsAndShowsTheTutorial) {
    DataFolder dir;
    GameHarness h(firstRunIn(dir.path()));
    h.step();
    expectFirstRunValues(h.prefs());
    EXPECT_TRUE(h.game().tutorial->node().activeSelf());
    // The controller's `level` field keeps the stored number, counted from 1, unlike GetLevel().
    EXPECT_EQ(h.game().gameController->level, 1);
    GameManager* gm = h.game().gameManager;
    EXPECT_FALSE(gm->cardsHightlight);
    EXPECT_FALSE(gm->hintAnimation);
    EXPECT_FALSE(gm->Time->activeSelf());
    // Sound at full level, music silent from the first frame.
    SoundManager* sound = h.game().soundManager;
    EXPECT_FLOAT_EQ(sound->sfxGame->volume(), 1.f);
    EXPECT_FLOAT_EQ(sound->sfxUI->volume(), 1.f);
    EXPECT_FLOAT_EQ(sound->GameMusic->volume(), 0.f);

    // Gives the popup time to fade in before its alpha is compared with 1.
    h.advance(0.5f);
    ASSERT_NE(h.game().tutorial->Popup, nullptr);
    EXPECT_NEAR(h.game().tutorial->Popup->alpha(), 1.f, 1e-3f) << "the tutorial should be in view";

    // What the frame loop writes at the end of a frame that changed the store.
    ASSERT_TRUE(h.prefs().flush());
    // A second store opened on the same folder sees what was written to disk, not what the running
    // game still holds in memory.
    pf::Storage storage(dir.path());
    pf::Prefs onDisk(&storage);
    expectFirstRunValues(onDisk);
}

// Two launches share one folder. The player's changes differ from the defaults (0.25 against 1,
// clock on against off), so defaults written a second time would show at once.
TEST(FirstRun, NextStartTakesTheReturningPath) {
    DataFolder dir;
    {
        // The inner scope ends the first game before the second opens the folder, so the values
        // can pass between them only through the files.
        GameHarness first(firstRunIn(dir.path()));
        first.step();
        ASSERT_TRUE(first.game().tutorial->node().activeSelf());
        // The player turns the sound down and the clock on before leaving.
        first.prefs().setFloat("SoundVolume", 0.25f);
        first.prefs().setInt("TimeView", 1);
        first.quitApp();
    }
    GameHarness second(firstRunIn(dir.path()));
    second.advance(0.5f);
    EXPECT_FALSE(second.game().tutorial->node().activeSelf());
    EXPECT_EQ(second.prefs().getInt("FirstTimeGameRunn"), 1);
    // The first-run defaults were not written again.
    EXPECT_FLOAT_EQ(second.prefs().getFloat("SoundVolume"), 0.25f);
    EXPECT_FLOAT_EQ(second.game().soundManager->sfxGame->volume(), 0.25f);
    EXPECT_EQ(second.prefs().getInt("TimeView"), 1);
    EXPECT_TRUE(second.game().gameManager->Time->activeSelf());
}

struct ReturningCase {
    const char* name;
    std::map<std::string, int> stored;  // on top of a finished first run
    // The level the game should use, which may differ from the stored one: a stored 0 and a
    // missing key both give 1.
    int level;
    bool mixed, highlight, hintAnimation, clock;
};

class ReturningRun : public ::testing::TestWithParam<ReturningCase> {};

TEST_P(ReturningRun, ReadsTheStoredChoices) {
    const ReturningCase c = GetParam();
    DataFolder dir;
    tabletest::storeReturningRun(dir.path(), c.stored);
    // Rows without a level are meant to test a missing key, so whatever the helper stored under it
    // is removed. The flush is needed because the game opens the folder with a store of its own.
    if (c.stored.count("Level") == 0) {
        pf::Storage storage(dir.path());
        pf::Prefs store(&storage);
        store.deleteKey("Level");
        ASSERT_TRUE(store.flush());
    }
    GameHarness h(firstRunIn(dir.path()));
    h.step();
    GameManager* gm = h.game().gameManager;
    EXPECT_FALSE(h.game().tutorial->node().activeSelf());
    // In the LevelZeroIsOneSuit row the controller holds 1 while the store must still hold 0. The
    // correction is made on reading, and the loop at the end checks that it is not written back.
    EXPECT_EQ(h.game().gameController->level, c.level);
    EXPECT_EQ(gm->MixedSuit, c.mixed);
    EXPECT_EQ(gm->cardsHightlight, c.highlight);
    EXPECT_EQ(gm->hintAnimation, c.hintAnimation);
    EXPECT_EQ(gm->Time->activeSelf(), c.clock);
    // Stored values are read, not rewritten.
    for (const auto& [key, value] : c.stored) EXPECT_EQ(h.prefs().getInt(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ReturningRun,
    ::testing::Values(
        ReturningCase{"EverythingOn",
                      {{"Level", 3},
                       {"MixedSuit", 1},
                       {"CardsHighlight", 1},
                       {"HintAnimation", 1},
                       {"TimeView", 1}},
                      3,
                      true,
                      true,
                      true,
                      true},
        ReturningCase{"TwoSuitsEverythingOff", {{"Level", 2}}, 2, false, false, false, false},
        ReturningCase{"LevelZeroIsOneSuit", {{"Level", 0}}, 1, false, false, false, false},
        ReturningCase{"LevelNeverStoredIsOneSuit", {}, 1, false, false, false, false},
        ReturningCase{
            "TwoIsNotTrue",
            {{"MixedSuit", 2}, {"CardsHighlight", 2}, {"HintAnimation", 2}, {"TimeView", 2}},
            1,
            false,
            false,
            false,
            false}),
    [](const ::testing::TestParamInfo<ReturningCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tf
