#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assist/hint_manager.h"
#include "platform/audio/audio_source.h"
#include "shell/escape_window.h"
#include "shell/keyboard_shortcuts.h"
#include "shell/new_game_window.h"
#include "shell/settings_manager.h"
#include "shell/tutorial_manager.h"
#include "state/win_window.h"
#include "table/keyboard_play.h"
#include "table/sound_manager.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;
using pf::Key;

KeyboardPlay& keys(GameHarness& h) {
    return *h.game().keyboardPlay;
}

// Arrows until the focus is on column `c` (the shorter way round), then up or down until the
// run in focus starts at `index` (nothing for an empty column).
void focusOn(GameHarness& h, int c, int index = -1) {
    if (!keys(h).focusShown()) h.typeKey(Key::Right);
    for (int i = 0; i < 10 && keys(h).focusColumn() != c; ++i)
        h.typeKey((c - keys(h).focusColumn() + 10) % 10 <= 5 ? Key::Right : Key::Left);
    ASSERT_EQ(keys(h).focusColumn(), c);
    for (int i = 0; i < 13 && index >= 0 && keys(h).focusStart() != index; ++i)
        h.typeKey(keys(h).focusStart() > index ? Key::Up : Key::Down);
    if (index >= 0) {
        ASSERT_EQ(keys(h).focusStart(), index);
    }
}

// The plain player's next action with the keyboard alone; false when there is none.
bool keyStep(GameHarness& h) {
    if (std::optional<Move> m = greedyMove(h)) {
        const int before = columnSize(h, m->to);
        focusOn(h, m->from, m->index);
        h.typeKey(Key::Enter);
        EXPECT_TRUE(keys(h).lifted());
        focusOn(h, m->to);
        h.typeKey(Key::Enter);
        EXPECT_TRUE(settle(h));
        EXPECT_NE(columnSize(h, m->to), before) << m->from << " -> " << m->to << " refused";
        return !::testing::Test::HasFailure();
    }
    if (table(h).deal_num() >= 104) return false;
    const int dealt = table(h).deal_num();
    h.typeKey(Key::D);
    EXPECT_TRUE(settle(h));
    return table(h).deal_num() == dealt + 10;
}

// The whole winning deal with the keys alone: the focus, Enter to pick up and put down, D to
// deal; then Enter on the win window's New Game, Enter on the new-game window's New Deal.
TEST(Keyboard, AWholeGameWithTheKeysAlone) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    int actions = 0;
    while (!table(h).gameWon() && actions < 200 && keyStep(h)) ++actions;
    ASSERT_TRUE(table(h).gameWon()) << "after " << actions << " actions";
    EXPECT_EQ(state(h).currentMoves, 106);
    h.advance(4.f);
    ASSERT_TRUE(h.game().winWindow->Window->activeSelf());
    h.typeKey(Key::Enter);
    h.advance(0.4f);
    ASSERT_TRUE(h.game().newGameWindow->node().activeSelf());
    h.typeKey(Key::Enter);
    h.advance(2.5f);
    EXPECT_FALSE(table(h).gameWon());
    EXPECT_EQ(table(h).deal_num(), 54) << "a new deal";
    EXPECT_EQ(state(h).currentMoves, 0);
}

// Enter in the new-game window resumes the saved game when there is one, else deals afresh.
TEST(Keyboard, EnterInTheNewGameWindowResumesASavedGameFirst) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "a saved game" : "none saved");
        GameHarness h;
        h.dealDeck(spadeDeck(kWinningDeal));
        ASSERT_TRUE(keyStep(h));
        ASSERT_EQ(state(h).currentMoves, 1);
        if (saved) {
            h.goToBackground();
            h.comeBack();
        } else {
            std::filesystem::remove(h.dataDir() / "Save.json");
        }
        play::openNewGameWindow(h);
        h.typeKey(Key::Enter);
        h.advance(2.5f);
        EXPECT_EQ(state(h).currentMoves, saved ? 1 : 0);
    }
}

// M silences sound and music and gives them back, the settings' volumes kept; the key list
// names it.
TEST(Keyboard, MTurnsTheSoundOffAndOn) {
    GameHarness h;
    h.prefs().setFloat("SoundVolume", 0.8f);
    h.prefs().setFloat("MusicVolume", 0.5f);
    SoundManager& s = *SoundManager::instance;
    s.LoadSoundSettings();
    h.typeKey(Key::M);
    for (const pf::AudioSource* src : {s.sfxGame, s.sfxUI, s.Shuffle, s.GameMusic})
        EXPECT_EQ(src->volume(), 0.f);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("SoundVolume"), 0.8f);
    h.typeKey(Key::M);
    for (const pf::AudioSource* src : {s.sfxGame, s.sfxUI, s.Shuffle})
        EXPECT_FLOAT_EQ(src->volume(), 0.8f);
    EXPECT_FLOAT_EQ(s.GameMusic->volume(), 0.5f);
    bool listed = false;
    for (const KeyboardShortcuts::Help& row : KeyboardShortcuts::help())
        listed = listed || std::string(row.keys) == "M";
    EXPECT_TRUE(listed);
}

// Each shortcut does what its button does, and nothing while a window is up.
TEST(Keyboard, ShortcutsDoWhatTheirButtonsDoUnderTheSameGuards) {
    GameHarness h;
    h.dealDeck(spadeDeck(kWinningDeal));
    ASSERT_TRUE(playGreedyStep(h));
    ASSERT_TRUE(playGreedyStep(h));
    const int moves = state(h).currentMoves;
    h.typeKey(Key::Z, {Key::Ctrl});
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves - 1);
    h.typeKey(Key::Z);  // without Ctrl: nothing
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves - 1);
    h.typeKey(Key::Z, {Key::Ctrl});
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves - 2);
    h.typeKey(Key::Y, {Key::Ctrl});
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves - 1);
    h.typeKey(Key::Z, {Key::Ctrl, Key::Shift});
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(state(h).currentMoves, moves);

    h.typeKey(Key::H);
    EXPECT_TRUE(h.game().hintManager->isHintting);
    h.advance(0.2f);
    for (Key deal : {Key::D, Key::Space}) {
        const int dealt = table(h).deal_num();
        h.typeKey(deal);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(table(h).deal_num(), dealt + 10);
    }

    // A window up keeps them all still.
    ASSERT_TRUE(h.pressButton("SettingsBtn"));
    h.advance(0.4f);
    const int dealt = table(h).deal_num();
    for (Key k : {Key::D, Key::Space, Key::H, Key::N, Key::F1}) h.typeKey(k);
    h.typeKey(Key::Z, {Key::Ctrl});
    h.advance(0.5f);
    EXPECT_EQ(table(h).deal_num(), dealt);
    EXPECT_EQ(state(h).currentMoves, moves);
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
    EXPECT_FALSE(h.game().tutorial->node().activeSelf());
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.4f);

    for (Key k : {Key::N, Key::F2}) {
        h.typeKey(k);
        h.advance(0.4f);
        EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
        h.backKey();
        h.advance(0.4f);
        EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
    }
    h.typeKey(Key::F1);
    h.advance(0.4f);
    EXPECT_TRUE(h.game().tutorial->node().activeSelf());
}

TEST(Keyboard, BeforeTheFirstGameUndoAndHintSleepAsTheirButtons) {
    GameHarness h;
    h.advance(0.5f);
    h.typeKey(Key::H);
    h.typeKey(Key::Z, {Key::Ctrl});
    h.advance(0.3f);
    EXPECT_FALSE(h.game().hintManager->isHintting);
    EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "click").size(), 0u);
}

// Escape puts a picked-up run back (and only that); the mouse ends the keyboard's focus.
TEST(Keyboard, EscapePutsTheRunBackAndTheMouseTakesOver) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 7).top(4, kSpade, 8).build());
    Poker* seven = h.column(0)->getLastPoker();
    const pf::Vec3 rest = h.cardWorld(seven);
    focusOn(h, 0, columnSize(h, 0) - 1);
    h.typeKey(Key::Enter);
    ASSERT_TRUE(keys(h).lifted());
    EXPECT_EQ(keys(h).focusColumn(), 4) << "the focus jumps to where it fits";
    EXPECT_NEAR(h.cardWorld(seven).y, rest.y + HandLook::kRise * cardScale(h), 1e-4f)
        << "picked up";
    EXPECT_TRUE(table(h).handShadow->node().activeInHierarchy());
    h.backKey();
    EXPECT_FALSE(keys(h).lifted());
    EXPECT_FALSE(table(h).handShadow->node().activeInHierarchy());
    EXPECT_TRUE(near(h.cardWorld(seven), rest));
    h.advance(0.3f);
    EXPECT_FALSE(h.game().quitWindow->node().activeSelf()) << "the key was used up";
    h.backKey();
    h.advance(0.3f);
    EXPECT_TRUE(h.game().quitWindow->node().activeSelf());
    h.typeKey(Key::Enter);  // its main button: play on
    h.advance(0.4f);
    EXPECT_FALSE(h.game().quitWindow->node().activeSelf());
    EXPECT_EQ(h.quit().calls(), 0);

    // Enter on its own column puts it back too; a click hides the focus.
    focusOn(h, 0, columnSize(h, 0) - 1);
    h.typeKey(Key::Enter);
    focusOn(h, 0);
    h.typeKey(Key::Enter);
    EXPECT_FALSE(keys(h).lifted());
    EXPECT_TRUE(near(h.cardWorld(seven), rest));
    EXPECT_TRUE(keys(h).focusShown());
    h.tap({0.f, -1.f, 0.f});
    EXPECT_FALSE(keys(h).focusShown());
    for (const pf::SpriteRenderer* m : keys(h).marks) EXPECT_FALSE(m->node().activeInHierarchy());
}

}  // namespace
}  // namespace tf
