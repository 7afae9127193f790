/*
 * Drives the settings window through its buttons, sliders, wheel and drags, and checks each
 * control in up to three places: the stored preference, the running game and what the window
 * shows. Many tests close the window, write a preference directly and open it again, which proves
 * that opening reads the stored value. The volume and launch tests go further and start a second
 * harness on the same data folder, so the value has to survive on disk. Parameterized cases cover
 * levels, switches, volumes and footer buttons; the remaining tests take the markers, the layout
 * and the information pages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "shell/info_window.h"
#include "shell/keyboard_shortcuts.h"
#include "shell/notification_window.h"
#include "shell/settings_manager.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/sound_manager.h"
#include "tests/app/shell/settings/settings_steps.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// On_Off[0] is the picture for on and On_Off[1] the one for off. The check comes first so that an
// image showing neither is reported and not quietly read as off.
bool showsOn(GameHarness& h, const pf::UIImage* image) {
    const SettingsManager* s = h.game().settings;
    EXPECT_TRUE(image->sprite() == s->On_Off[0] || image->sprite() == s->On_Off[1]);
    return image->sprite() == s->On_Off[0];
}

// One entry per level, lowest first: level 2 reads as {false, true, false}.
std::vector<bool> levelToggles(GameHarness& h) {
    std::vector<bool> on;
    for (const pf::UIImage* t : h.game().settings->suitToggle) on.push_back(showsOn(h, t));
    return on;
}

// Copies the cards in their stored order, so comparing two results compares the whole sequence and
// not just which cards are there. The copy also outlives the next deal.
std::vector<std::pair<std::string, int>> deck(GameHarness& h) {
    std::vector<std::pair<std::string, int>> cards;
    for (const CardInfo& c : h.game().gameController->cardsInfo)
        cards.emplace_back(c.cardType, c.cardNumb);
    return cards;
}

// The set drops repeats, so its size is the number of different suits among the cards.
std::set<std::string> suitsOf(const std::vector<std::pair<std::string, int>>& cards) {
    std::set<std::string> suits;
    for (const auto& c : cards) suits.insert(c.first);
    return suits;
}

// Levels run from 1 to 3, but the number of suits does not follow them one for one: level 3 deals
// four suits.
struct LevelCase {
    int from;
    int to;
    size_t suits;  // in a deal at the new level
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to;
}

class LevelChange : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelChange, ShowsTheNoticeStoresTheLevelAndOnlyTheNextNewDealUsesIt) {
    const LevelCase& c = GetParam();
    GameHarness h;
    GameController* gc = h.game().gameController;
    SettingsManager* s = h.game().settings;
    NotificationWindow* note = h.game().notificationWindow;
    // Written before the deal, because the new game takes its level from here.
    h.prefs().setInt("Level", c.from);
    play::startThroughWindow(h, "RandomShuffle");
    ASSERT_EQ(gc->level, c.from);
    // Both snapshots are taken before the level changes. The table must still match right after
    // the change, and the deck must come back when the game is replayed.
    const auto dealt = deck(h);
    const auto table = play::tableView(h);
    // Set to 1 so that the reset to 0 by the level change can be seen.
    h.prefs().setInt("ReplayBtn", 1);

    settings::open(h);
    ASSERT_TRUE(settings::press(h, "SuitLevel" + std::to_string(c.to)));
    EXPECT_TRUE(note->node().activeSelf());
    // Only the window in front carries this flag. The notice takes it from the settings window,
    // and closing the notice gives it back, which is how the back key closes one window at a time.
    EXPECT_FALSE(s->isTheLastWindow);
    EXPECT_TRUE(note->isTheLastWindow);
    EXPECT_EQ(h.prefs().getInt("Level"), c.to);
    // The controller's level changes at once although the cards on the table stay as they were.
    EXPECT_EQ(gc->level, c.to);
    EXPECT_EQ(h.prefs().getInt("ReplayBtn"), 0);
    // Exactly one toggle may be on, at the level less one: for level 3 that is index 2.
    std::vector<bool> want(3, false);
    want[size_t(c.to - 1)] = true;
    EXPECT_EQ(levelToggles(h), want);
    EXPECT_EQ(s->mixedSuitObj->activeSelf(), c.to != 1);
    play::expectSameTable(table, play::tableView(h));

    // The back key closes the notice first, then the settings window.
    h.advance(0.3f);
    steps::backKeyFrame(h);
    h.advance(0.3f);
    EXPECT_FALSE(note->node().activeSelf());
    EXPECT_TRUE(s->node().activeSelf());
    EXPECT_TRUE(s->isTheLastWindow);
    steps::backKeyFrame(h);
    h.advance(0.3f);
    EXPECT_FALSE(s->node().activeSelf());

    // Replay brings back the old deck card for card, despite the new level. Only the random
    // shuffle after it deals by the new number of suits.
    play::startThroughWindow(h, "Replay");
    EXPECT_EQ(deck(h), dealt);
    play::startThroughWindow(h, "RandomShuffle");
    EXPECT_EQ(deck(h).size(), 104u);
    EXPECT_EQ(suitsOf(deck(h)).size(), c.suits);
}

// Covers a step up to two suits, a jump up to four, and the way down from four to one, where the
// mixed suits row has to disappear.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChange,
                         ::testing::Values(LevelCase{1, 2, 2}, LevelCase{1, 3, 4},
                                           LevelCase{3, 1, 1}));

TEST(SettingsWindow, PickingTheActiveLevelChangesNothing) {
    GameHarness h;
    h.prefs().setInt("Level", 2);
    play::startThroughWindow(h, "RandomShuffle");
    // Serves as a witness: a real level change sets this to 0, so finding 1 afterwards shows that
    // the press did not go through that path.
    h.prefs().setInt("ReplayBtn", 1);
    settings::open(h);
    const auto toggles = levelToggles(h);
    EXPECT_EQ(toggles, (std::vector<bool>{false, true, false}));
    ASSERT_TRUE(settings::press(h, "SuitLevel2"));
    h.advance(0.3f);
    EXPECT_FALSE(h.game().notificationWindow->node().activeSelf());
    EXPECT_TRUE(h.game().settings->isTheLastWindow);
    EXPECT_EQ(h.prefs().getInt("ReplayBtn"), 1);
    EXPECT_EQ(levelToggles(h), toggles);
}

// The three on/off switches of the panel.
struct SwitchCase {
    const char* button;
    // Kept apart from the button's name because the two can differ: the ShowTime button stores
    // under TimeView.
    const char* key;
    // Pointers to members, since each test has its own SettingsManager. The test binds them to it
    // with s->*c.image and s->*c.field.
    pf::UIImage* SettingsManager::*image;
    bool SettingsManager::*field;
    // Reads the effect in the game manager, outside the settings window, so a switch that only
    // redraws itself fails.
    bool (*applied)(GameHarness&);
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.button;
}

class Switches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, StoreOneOrZeroActAtOnceAndShowTheStoredStateAtTheNextOpening) {
    const SwitchCase& c = GetParam();
    GameHarness h;
    SettingsManager* s = h.game().settings;
    // Mixed suits is offered only above one suit.
    h.prefs().setInt("Level", 2);
    play::startThroughWindow(h, "RandomShuffle");
    settings::open(h);
    // Off at the start, so the first press has to turn it on and the loop can expect true and then
    // false.
    ASSERT_FALSE(showsOn(h, s->*c.image));
    for (const bool on : {true, false}) {
        ASSERT_TRUE(settings::press(h, c.button));
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(h.prefs().getInt(c.key, -1), on ? 1 : 0);
        EXPECT_EQ(c.applied(h), on);
        EXPECT_EQ(showsOn(h, s->*c.image), on);
        EXPECT_EQ(s->*c.field, on);
    }
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.3f);
    // The loop left the switch off and this is written while the window is closed, so only reading
    // the preference at the next opening can show it on.
    h.prefs().setInt(c.key, 1);
    settings::open(h);
    EXPECT_TRUE(showsOn(h, s->*c.image));
    EXPECT_TRUE(s->*c.field);
}

// The effects looked at differ in kind: two flags on the game manager, and for the time display
// whether its node is active.
INSTANTIATE_TEST_SUITE_P(
    Panel, Switches,
    ::testing::Values(
        SwitchCase{"MixedSuit", "MixedSuit", &SettingsManager::mixedSuitToggle,
                   &SettingsManager::mixedSuit,
                   [](GameHarness& h) { return h.game().gameManager->MixedSuit; }},
        SwitchCase{"ShowTime", "TimeView", &SettingsManager::showTimeToggle,
                   &SettingsManager::timeView,
                   [](GameHarness& h) { return h.game().gameManager->Time->activeSelf(); }},
        SwitchCase{"CardsHightlight", "CardsHighlight", &SettingsManager::cardsHightlightToggle,
                   &SettingsManager::cardsHighlight,
                   [](GameHarness& h) { return h.game().gameManager->cardsHightlight; }}));

// The switch acts at once: the game in progress completes runs by it from the next move on.
TEST(SettingsWindow, MixedSuitSwitchReachesTheGameInProgress) {
    GameHarness h;
    h.prefs().setInt("Level", 2);
    play::startThroughWindow(h, "RandomShuffle");
    settings::open(h);
    // A reference and not a copy, so each check below reads the model of the game being played.
    // Nothing is dealt between the presses.
    const model::GameModel& game = h.game().gameController->game;
    ASSERT_FALSE(game.mixedSuit());
    for (const bool on : {true, false}) {
        ASSERT_TRUE(settings::press(h, "MixedSuit"));
        EXPECT_EQ(game.mixedSuit(), on);
    }
}

TEST(SettingsWindow, MixedSuitsRowIsHiddenAtOneSuit) {
    // No level is set here, and the deal that follows is at one suit. The hidden row also takes
    // its button out of reach, so pressButton returns false.
    GameHarness h;
    play::startThroughWindow(h, "RandomShuffle");
    settings::open(h);
    EXPECT_FALSE(h.game().settings->mixedSuitObj->activeSelf());
    EXPECT_FALSE(h.pressButton("MixedSuit"));
}

TEST(SettingsWindow, HintAnimationButtonsSetTheSwitchAndCarryTheMarker) {
    GameHarness h;
    SettingsManager* s = h.game().settings;
    GameManager* gm = h.game().gameManager;
    play::startThroughWindow(h, "RandomShuffle");
    settings::open(h);
    EXPECT_EQ(s->Selected->parent(), s->hintBtn[0]);
    const struct {
        const char* button;
        int index;
    } presses[] = {{"HintAnimationOn", 1}, {"HintAnimationOn", 1}, {"HintAnimationOff", 0}};
    // Button 0 is off and button 1 is on. Pressing On twice shows that the buttons set a value and
    // do not toggle it: the second press must leave it at 1.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(settings::press(h, p.button));
        EXPECT_EQ(gm->hintAnimation, p.index == 1);
        EXPECT_EQ(h.prefs().getInt("HintAnimation", -1), p.index);
        EXPECT_EQ(s->Selected->parent(), s->hintBtn[size_t(p.index)]);
        // Having the right parent is not enough, so the marker's place on the screen is compared
        // too.
        EXPECT_NEAR(s->Selected->position().x, s->hintBtn[size_t(p.index)]->position().x, 1e-3f);
        EXPECT_NEAR(s->Selected->position().y, s->hintBtn[size_t(p.index)]->position().y, 1e-3f);
    }
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.3f);
    // Written while the window is closed. Opening must move the marker and also pass the value on
    // to the game manager, which still holds false from the last press.
    h.prefs().setInt("HintAnimation", 1);
    settings::open(h);
    EXPECT_EQ(s->Selected->parent(), s->hintBtn[1]);
    EXPECT_TRUE(gm->hintAnimation);
}

// Each slider, its key, and the sources its volume reaches.
struct VolumeCase {
    const char* slider;
    const char* key;
    float stored;  // what a first run leaves
    // The pointers belong to the harness passed in, so the list is fetched anew for each harness
    // and must not be kept beyond it.
    std::vector<pf::AudioSource*> (*sources)(GameHarness&);
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.slider;
}

class Volumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Volumes, AppliedWhileDraggingStoredOnReleaseOnlyAndUsedAtTheNextStart) {
    const VolumeCase& c = GetParam();
    // Declared before the harnesses so that the folder outlives both of them.
    files::TempDir dir;
    GameHarness::Options o;
    o.dataDir = dir.path();
    {
        // The inner scope ends the first run before the second harness opens the same folder.
        // Nothing but the files there carries the volume across.
        GameHarness h(o);
        settings::open(h);
        pf::Slider* slider = h.game().settings->Sr->content()->find(c.slider)->get<pf::Slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->value(), c.stored);
        // Must come before the slider's rectangle is read: scrolling moves the slider, and the
        // pointer positions are worked out from that rectangle.
        settings::reveal(h, *h.game().settings->Sr, slider->node());
        const pf::Rect r = slider->node().worldRect();
        const float y = r.y + r.h * 0.5f;
        // Turns a slider value into a screen point on its middle line. For a slider at x 100 and
        // 400 wide, 0.7 gives 100 + 400 * 0.7 = 380.
        const auto at = [&](float v) { return pf::Vec2{r.x + r.w * v, y}; };
        h.pointerDownScreen(at(0.2f));
        h.pointerMoveScreen(at(0.4f));
        h.pointerMoveScreen(at(0.7f));
        EXPECT_NEAR(slider->value(), 0.7f, 1e-3f);
        for (pf::AudioSource* src : c.sources(h)) EXPECT_NEAR(src->volume(), 0.7f, 1e-3f);
        // The sources already play at 0.7 while the preference still holds the first run's value,
        // since the pointer has not been released.
        EXPECT_FLOAT_EQ(h.prefs().getFloat(c.key), c.stored);
        h.pointerUpScreen(at(0.7f));
        EXPECT_NEAR(h.prefs().getFloat(c.key), 0.7f, 1e-3f);

        // Applied but never released: not stored.
        slider->setValue(0.3f);
        for (pf::AudioSource* src : c.sources(h)) EXPECT_NEAR(src->volume(), 0.3f, 1e-3f);
        h.step();
        EXPECT_NEAR(h.prefs().getFloat(c.key), 0.7f, 1e-3f);
    }
    // The settings stay closed in this run, so the sources must get their volume from the start
    // itself: 0.7 from the release, not the later 0.3.
    GameHarness again(o);
    again.step();
    for (pf::AudioSource* src : c.sources(again)) EXPECT_NEAR(src->volume(), 0.7f, 1e-3f);
}

// The sound slider must reach three sources and the music slider one. They also start at opposite
// ends, 1 and 0, so the drag to 0.7 changes either of them.
INSTANTIATE_TEST_SUITE_P(
    Sliders, Volumes,
    ::testing::Values(
        VolumeCase{"SoundVolume", "SoundVolume", 1.f,
                   [](GameHarness& h) {
                       SoundManager* sm = h.game().soundManager;
                       return std::vector<pf::AudioSource*>{sm->sfxGame, sm->sfxUI, sm->Shuffle};
                   }},
        VolumeCase{"MusicVolume", "MusicVolume", 0.f, [](GameHarness& h) {
                       return std::vector<pf::AudioSource*>{h.game().soundManager->GameMusic};
                   }}));

// Drags the panel's content up (the pointer moving upward) until `name` is wholly in view.
void scrollTo(GameHarness& h, const std::string& name) {
    // Drags with the pointer as a player would, where settings::reveal moves the content directly.
    // One drag runs from 0.3 to 0.66 of the view's height in six moves of 0.06. The loop gives up
    // after ten drags, and the closing check then reports the failure.
    pf::ScrollView& sv = *h.game().settings->Sr;
    const pf::Rect v = sv.node().worldRect();
    // Left of the rows' captions, clear of the sliders on their right.
    const float x = v.x + 60.f;
    for (int i = 0; i < 10 && !settings::inView(sv, settings::control(h, name)); ++i) {
        h.pointerDownScreen({x, v.y + v.h * 0.3f});
        for (int k = 1; k <= 6; ++k) h.pointerMoveScreen({x, v.y + v.h * (0.3f + 0.06f * k)});
        h.pointerUpScreen({x, v.y + v.h * 0.66f});
        // Gives the view time to come to rest, so that the next check does not read a row still on
        // the move.
        h.advance(0.5f);
    }
    ASSERT_TRUE(settings::inView(sv, settings::control(h, name)));
}

// One row per footer button, holding what a single press may cause. An empty url or title means
// that nothing of the kind may appear, and the test checks that as well.
struct FooterCase {
    const char* button;
    bool click;
    bool quits;
    std::string url;    // opened, or empty
    std::string title;  // of the page shown, or empty
};

void PrintTo(const FooterCase& c, std::ostream* os) {
    *os << c.button;
}

class Footer : public ::testing::TestWithParam<FooterCase> {};

// Rate thanks the player (and opens the store page the build has); privacy shows what the game
// keeps and where, without a sound; quit quits.
TEST_P(Footer, RateThanksQuitQuitsPrivacyShowsTheStatement) {
    const FooterCase& c = GetParam();
    GameHarness h;
    settings::open(h);
    scrollTo(h, c.button);
    // Taken after the scrolling and just before the press, so the difference is this button's
    // sound alone.
    const int clicks = steps::oneShots(h, "click");
    ASSERT_TRUE(h.pressButton(c.button));
    EXPECT_EQ(steps::oneShots(h, "click"), clicks + (c.click ? 1 : 0));
    // The harness counts requests to quit, so the test goes on after one and can also show that
    // the other buttons make none.
    EXPECT_EQ(h.quit().calls(), c.quits ? 1 : 0);
    const std::vector<std::string> none;
    // Compares the whole list of opened addresses, so an extra one fails as surely as a missing
    // one.
    EXPECT_EQ(h.urls().urls(), c.url.empty() ? none : std::vector<std::string>{c.url});
    InfoWindow& info = *h.game().infoWindow;
    // A button without a page ends here, once it is clear that no page came up.
    if (c.title.empty()) {
        EXPECT_FALSE(info.node().activeSelf());
        return;
    }
    h.advance(0.4f);
    ASSERT_TRUE(info.node().activeSelf());
    EXPECT_EQ(info.title->text(), c.title);
    if (c.title == "Privacy") {
        for (const char* part : {"prefs.json", "Save.json", "ScreenShot", "sends nothing"})
            EXPECT_NE(info.body->text().find(part), std::string::npos) << part;
        // The statement has to name the folder this very run keeps its files in, so the text
        // cannot be fixed in advance.
        EXPECT_NE(info.body->text().find(h.dataDir().string()), std::string::npos);
    }
    // Its OK, then the back key closes the settings under it.
    ASSERT_TRUE(h.pressButton("InfoOk"));
    h.advance(0.4f);
    EXPECT_FALSE(info.node().activeSelf());
    EXPECT_TRUE(h.game().settings->isTheLastWindow);
}

// The expected store page is read from the harness's default options, the same ones the test runs
// with, so this row follows them when they change.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Footer,
    ::testing::Values(FooterCase{"RateBtn", true, false, GameHarness::Options{}.links.storePage,
                                 "Thank You!"},
                      FooterCase{"QuitBtn", true, true, "", ""},
                      FooterCase{"PrivacyPolicy", false, false, "", "Privacy"}));

// Turns the mouse wheel over the settings until `name` shows; the number of steps it took.
int wheelTo(GameHarness& h, const std::string& name) {
    pf::ScrollView& sv = *h.game().settings->Sr;
    const pf::Vec2 middle = sv.node().worldRect().center();
    int steps = 0;
    // Returns 0 when the row is already in view. Stopping at 40 steps is not reported here, so
    // callers find out from the press or check that follows.
    for (; steps < 40 && !settings::inView(sv, settings::control(h, name)); ++steps) {
        // The pointer is put over the panel before each turn, since the wheel acts on what lies
        // under it. A negative y scrolls towards the lower rows.
        h.ctx().input.pointerMove(middle);
        h.ctx().input.wheel({0.f, -1.f});
        h.step();
    }
    return steps;
}

// The grade Winnable Deals Only deals: any by default, each pill stored as pressed and shown
// again as stored.
TEST(SettingsWindow, TheGradeOfWinnableDeals) {
    GameHarness h;
    SettingsManager* s = h.game().settings;
    settings::open(h);
    wheelTo(h, "GradeHard");
    EXPECT_EQ(s->gradeSelected->parent(), s->gradeBtn[0]) << "any grade by default";
    const struct {
        // The order makes each press a change. GradeAny comes after GradeEasy, so reading -1 there
        // shows that the stored 0 is gone, although -1 is also the fallback.
        const char* button;
        int stored;  // -1 any grade, then Easy, Medium, Hard
    } grades[] = {{"GradeHard", 2}, {"GradeEasy", 0}, {"GradeAny", -1}, {"GradeMedium", 1}};
    for (const auto& c : grades) {
        ASSERT_TRUE(h.pressButton(c.button)) << c.button;
        EXPECT_EQ(h.prefs().getInt("WinnableGrade", -1), c.stored);
        // Stored grades start at -1 and the buttons at 0, hence the shift by one: -1 is button 0
        // and Hard, stored as 2, is button 3.
        EXPECT_EQ(s->gradeSelected->parent(), s->gradeBtn[size_t(c.stored + 1)]);
    }
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.4f);
    settings::open(h);
    // Medium was pressed last and is stored as 1, so its button has index 2.
    EXPECT_EQ(s->gradeSelected->parent(), s->gradeBtn[2]) << "shown as stored";
}

// The desktop's rows: tap-to-move on by default and switched off here; the cards' speed, with
// the scene's cards moving at it at once; the keyboard's page with every key.
TEST(SettingsWindow, TapToMoveCardSpeedAndTheKeysPage) {
    GameHarness h;
    SettingsManager* s = h.game().settings;
    settings::open(h);
    // More than zero steps means that the row began out of view, so the wheel really moved the
    // content.
    EXPECT_GT(wheelTo(h, "TapToMove"), 0) << "the wheel scrolled";
    EXPECT_EQ(s->tapToMoveToggle->sprite(), s->On_Off[0]);
    ASSERT_TRUE(h.pressButton("TapToMove"));
    // The fallback here is 1, the default, so only a stored 0 can pass.
    EXPECT_EQ(h.prefs().getInt("TapToMove", 1), 0);
    EXPECT_EQ(s->tapToMoveToggle->sprite(), s->On_Off[1]);
    wheelTo(h, "SpeedInstant");
    EXPECT_EQ(s->speedSelected->parent(), s->speedBtn[0]) << "normal by default";
    // Instant comes up twice: once between the other speeds, and again at the end so that the
    // reopened window has something other than the default to show.
    const struct {
        const char* button;
        int stored;
        float speed;
    } speeds[] = {{"SpeedFast", 1, 2.f},
                  {"SpeedInstant", 2, INFINITY},
                  {"SpeedNormal", 0, 1.f},
                  {"SpeedInstant", 2, INFINITY}};
    for (const auto& c : speeds) {
        ASSERT_TRUE(h.pressButton(c.button)) << c.button;
        EXPECT_EQ(h.prefs().getInt("AnimationSpeed"), c.stored);
        // Compared exactly because of the infinite speed: a tolerance check would subtract
        // infinity from infinity and get no number.
        EXPECT_EQ(h.scene().motionSpeed(), c.speed);
        EXPECT_EQ(s->speedSelected->parent(), s->speedBtn[size_t(c.stored)]);
    }
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.4f);
    settings::open(h);
    EXPECT_EQ(s->speedSelected->parent(), s->speedBtn[2]) << "shown as stored";
    EXPECT_EQ(s->tapToMoveToggle->sprite(), s->On_Off[1]);

    wheelTo(h, "KeyboardHelp");
    ASSERT_TRUE(h.pressButton("KeyboardHelp"));
    h.advance(0.4f);
    InfoWindow& info = *h.game().infoWindow;
    ASSERT_TRUE(info.node().activeSelf());
    // Goes through the same list the shortcuts publish, so a key added there has to turn up on
    // this page too. Keys and actions are separate texts and each is searched for its own half.
    for (const KeyboardShortcuts::Help& k : KeyboardShortcuts::help()) {
        EXPECT_NE(info.keys->text().find(k.keys), std::string::npos) << k.keys;
        EXPECT_NE(info.actions->text().find(k.action), std::string::npos) << k.action;
    }
    // A key stands level with what it does: both columns at one size, each whole in its width.
    EXPECT_FLOAT_EQ(info.keys->renderedFontSize(), info.actions->renderedFontSize());
    // Equal sizes alone could mean that both columns shrank together. This rules it out, as the
    // drawn size must be the size asked for.
    EXPECT_FLOAT_EQ(info.keys->renderedFontSize(), info.keys->fontSize());
    EXPECT_GE(info.keys->renderedFontSize(), InfoWindow::kRowFont * 0.75f) << "readable";
    h.backKey();
    h.advance(0.4f);
    EXPECT_FALSE(info.node().activeSelf());
    EXPECT_TRUE(s->node().activeSelf()) << "one back key closes the page only";
}

// Each page of words fits them: they end above its OK button, and a short page makes a short
// window. The harness's canvas units are its pixels.
TEST(SettingsWindow, InfoPagesFitTheirWords) {
    GameHarness h;
    settings::open(h);
    InfoWindow& info = *h.game().infoWindow;
    // Zero means that no page has been measured yet. The thanks page therefore has to stay first
    // in the list, as the later pages are compared with its height.
    float thanks = 0.f;
    for (const char* page : {"RateBtn", "PrivacyPolicy", "KeyboardHelp"}) {
        SCOPED_TRACE(page);
        wheelTo(h, page);
        ASSERT_TRUE(h.pressButton(page));
        h.advance(0.4f);
        const pf::Rect panel = info.Popup->node().worldRect();
        const pf::Rect words = info.body->node().worldRect();
        // Heights grow upward, so y + h is the top of the text box and the words hang down from
        // it. A box at 400 that is 900 high, with 700 of text, has its words end at 600, and the
        // OK button's top must lie below that.
        const float wordsEnd = words.y + words.h - info.body->preferredSize().y;
        const pf::Rect ok = info.node().find("InfoOk")->worldRect();
        EXPECT_GT(wordsEnd, ok.y + ok.h);
        EXPECT_GT(panel.y, 0.f);
        EXPECT_LT(panel.y + panel.h, 1920.f);
        if (thanks == 0.f) {
            thanks = panel.h;
        } else {
            // The longer pages must be clearly taller than the thanks page, which a window of one
            // fixed height could not manage.
            EXPECT_GT(panel.h, thanks + 200.f);
        }
        ASSERT_TRUE(h.pressButton("InfoOk"));
        h.advance(0.4f);
    }
}

// No row's words run under a button of that row.
TEST(SettingsWindow, RowsKeepTheirWordsClearOfTheirButtons) {
    GameHarness h;
    settings::open(h);
    // Strict comparisons let boxes touch: one ending at x 100 and another starting at 100 do not
    // overlap.
    auto overlap = [](const pf::Rect& a, const pf::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    int checked = 0;
    for (pf::Node* row : h.game().settings->Sr->content()->children()) {
        for (const char* words : {"Caption", "Detail"}) {
            pf::Node* w = row->find(words);
            // Takes only words that sit directly in the row. A caption found deeper, such as one
            // inside a button, would overlap that button by design.
            if (!w || w->parent() != row) continue;
            for (pf::Node* c : row->children()) {
                if (!c->get<pf::Button>()) continue;
                ++checked;
                EXPECT_FALSE(overlap(w->worldRect(), c->worldRect()))
                    << row->name() << " " << words << " under " << c->name();
            }
        }
    }
    // Guards against a pass with nothing compared, for instance after the nodes are renamed.
    EXPECT_GT(checked, 4);
}

TEST(SettingsWindow, OpensScrolledToTheTopWithTheStoredChoices) {
    GameHarness h;
    SettingsManager* s = h.game().settings;
    settings::open(h);
    // Leaves the panel at its bottom before closing, so the next opening has to bring it back to
    // the top itself.
    s->Sr->setVerticalNormalizedPosition(0.f);
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.3f);
    h.prefs().setInt("Level", 3);
    h.prefs().setFloat("SoundVolume", 0.25f);
    h.prefs().setFloat("MusicVolume", 0.5f);
    h.prefs().setInt("TimeView", 2);  // only 1 reads as on
    h.prefs().setInt("CardsHighlight", 1);
    h.prefs().setInt("MixedSuit", 1);
    // A press on a level changes the preference and the controller together. Writing the
    // preference directly skips the controller, so it is set by hand to keep the two in step.
    h.game().gameController->level = 3;
    settings::open(h);
    EXPECT_FLOAT_EQ(s->Sr->verticalNormalizedPosition(), 1.f);
    EXPECT_EQ(levelToggles(h), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(s->mixedSuitObj->activeSelf());
    EXPECT_TRUE(showsOn(h, s->mixedSuitToggle));
    EXPECT_FALSE(showsOn(h, s->showTimeToggle));
    EXPECT_TRUE(showsOn(h, s->cardsHightlightToggle));
    EXPECT_FLOAT_EQ(s->soundVolume->value(), 0.25f);
    EXPECT_FLOAT_EQ(s->musicVolume->value(), 0.5f);
}

// "At Start", chosen in the settings, decides what the next launch begins with: the table as
// it is (nothing dealt), the saved game resumed, or a fresh deal. With no saved game, resume
// leaves the table. Nothing was pressed: no click, and no advertisement before the table.
TEST(SettingsWindow, AtStartDecidesWhatTheNextLaunchBeginsWith) {
    // Cards dealt and moves together tell the outcomes apart. A resumed game and a fresh deal both
    // stand at 54, but only the resumed one has a move behind it.
    const struct {
        const char* button;
        bool saved;
        int dealt;  // the deck index of the next stock card after the launch; 0: nothing dealt
        int moves;
    } cases[] = {{"AtStartTable", true, 0, 0},
                 {"AtStartResume", true, 54, 1},
                 {"AtStartResume", false, 0, 0},
                 {"AtStartNewDeal", true, 54, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.saved ? ", a saved game" : ", none saved"));
        // Shared by both harnesses and made anew for each case, so no saved game or choice leaks
        // into the next one.
        play::DataFolder dir;
        {
            GameHarness h(dir.options());
            if (c.saved) {
                // Puts the eight of spades on top of column 0 and the nine on top of column 1, so
                // playing column 0 onto column 1 is a legal move and leaves the saved game with
                // one move.
                h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).build());
                ASSERT_NO_FATAL_FAILURE(play::playTop(h, 0, 1));
            }
            // An ASSERT inside a helper returns from that helper only. This wrapper stops the test
            // here as well, so it does not go on with a window that never opened.
            ASSERT_NO_FATAL_FAILURE(settings::open(h));
            ASSERT_TRUE(settings::press(h, c.button));
            h.step();
            // Ends the first run by quitting the game, before the second harness starts on the
            // same folder.
            h.quitApp();
        }
        GameHarness again(dir.options(true));
        // Gives the launch time to resume or deal without any input before the results are read.
        again.advance(3.f);
        for (const pf::AudioCall& call : again.audio().calls())
            EXPECT_FALSE(call.kind == pf::AudioCall::Kind::OneShot && call.clip == "click");
        EXPECT_EQ(again.ads().count(pf::RecordingAdProvider::Kind::ShowInterstitial), 0);
        EXPECT_EQ(again.game().gameController->deal_num(), c.dealt);
        EXPECT_EQ(again.game().gameManager->currentMoves, c.moves);
        EXPECT_FALSE(again.game().newGameWindow->node().activeSelf());
        // A game begun at the launch wakes the dock's buttons as one begun in the window does.
        for (const char* b : {"HintBtn", "StatisticsBtn", "UndoBtn"})
            EXPECT_EQ(again.buttonPoint(b).has_value(), c.dealt != 0) << b;
    }
}

}  // namespace
}  // namespace tf
