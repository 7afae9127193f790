/*
 * Drives the game through a harness and checks, frame by frame, how the popup windows slide in and
 * out and which of them answers the back key. One table of rows feeds the tests on opening,
 * closing and opening during a drag, and a smaller one feeds the test of a single long back-key
 * press. They turn on the isTheLastWindow flag, which usually passes from the settings window to
 * the window opened over it and back on closing, along with the pause and the dock's visibility.
 * Frame counts start at the press, so a step added between press and count changes the numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "shell/change_background_window.h"
#include "shell/change_card_bg.h"
#include "shell/change_card_texture.h"
#include "shell/settings_manager.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "state/statistics_window.h"
#include "tests/app/shell/settings/settings_steps.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// How each window of the settings stack slides in and out, and what it does to the table.
struct SlideRow {
    const char* name;
    PopupWindow* (*window)(GameScene&);
    // Opens it the player's way (the sub-windows over an open settings window).
    void (*open)(GameHarness&);
    const char* closeButton;
    bool subWindow;  // opens over the settings window and leaves the pause to it
    // True when show() is refused while GameManager::isDrag is set.
    bool dragGuard;
    // Seconds from the press until the popup's alpha reaches 1.
    float fadeIn;
    // Whether canEscape turns true once the slide ends. False does not rule out closing by the
    // back key: Background has false here and StackOnBackKey still closes it that way.
    bool armsBackKey;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const SlideRow& r, std::ostream* os) {
    *os << r.name;
}

// A failed ASSERT returns only from this helper, so the calling test runs on to its own checks.
void overSettings(GameHarness& h, const char* entry) {
    settings::open(h);
    ASSERT_TRUE(settings::press(h, entry));
}

// The windows are looked up by function because they exist only once a harness has built its
// scene. The names become test name suffixes, so they must be unique and purely alphanumeric.
const SlideRow kSlides[] = {
    {"Settings", [](GameScene& g) -> PopupWindow* { return g.settings; },
     [](GameHarness& h) { ASSERT_TRUE(h.pressButton("SettingsBtn")); }, "SettingsClose", false,
     true, 0.1f, true},
    {"Statistics", [](GameScene& g) -> PopupWindow* { return g.gameManager->statisticsWindow; },
     [](GameHarness& h) { ASSERT_TRUE(h.pressButton("StatisticsBtn")); }, "StatisticsClose", false,
     true, 0.1f, true},
    {"Background",
     [](GameScene& g) -> PopupWindow* { return g.gameManager->changeBackgroundWindow; },
     [](GameHarness& h) { overSettings(h, "changeBgWindow"); }, "BackgroundClose", true, false,
     0.5f, false},
    {"CardBack", [](GameScene& g) -> PopupWindow* { return g.gameManager->changeCardBg; },
     [](GameHarness& h) { overSettings(h, "changeCardBgWindow"); }, "CardBackClose", true, false,
     0.5f, true},
    {"CardFace", [](GameScene& g) -> PopupWindow* { return g.gameManager->changeCardTexture; },
     [](GameHarness& h) { overSettings(h, "changeCardTexture"); }, "CardFaceClose", true, false,
     0.5f, false},
};

class SlideWindows : public ::testing::TestWithParam<SlideRow> {
  protected:
    void SetUp() override {
        h.dealDeck(play::scriptedRunDeck());
        ASSERT_TRUE(h.game().gameManager->GameStarted);
    }
    PopupWindow& w() { return *GetParam().window(h.game()); }
    GameHarness h;
};

TEST_P(SlideWindows, SlideUpFromBelowWithTheirFadeAndArmTheBackKeyIfTheyShould) {
    const SlideRow& r = GetParam();
    GameManager* gm = h.game().gameManager;
    pf::Node& panel = w().Popup->node();
    // Read before opening, since the slide moves the panel away from this height.
    const float rest = panel.localPosition().y;
    ASSERT_LT(rest, -1000.f) << "waits below the screen";
    const int popupIn = steps::oneShots(h, "PopupIn");
    r.open(h);
    ASSERT_TRUE(w().node().activeSelf());
    // A sub-window counts two sounds: one for the settings window opened first and one for itself.
    EXPECT_EQ(steps::oneShots(h, "PopupIn"), popupIn + (r.subWindow ? 2 : 1));
    EXPECT_TRUE(gm->GamePaused);
    EXPECT_FALSE(gm->Dock->activeSelf());
    // Zero means not seen yet, so an armedAt still at 0 after the loop means the key was never
    // armed.
    int faded = 0, moved = 0, armedAt = 0;
    // The press's own frame is the first of the opening.
    for (int f = 2; f <= 40; ++f) {
        h.step();
        if (!faded && w().Popup->alpha() >= 1.f) faded = f;
        // Exact comparison: the slide has to land on 0 itself, not merely near it.
        if (!moved && panel.localPosition().y == 0.f) moved = f;
        if (!armedAt && w().canEscape) armedAt = f;
    }
    EXPECT_EQ(faded, steps::frames(r.fadeIn));
    EXPECT_EQ(moved, steps::frames(0.25f));
    EXPECT_EQ(armedAt, r.armsBackKey ? steps::frames(0.25f) : 0);
    EXPECT_FLOAT_EQ(w().startedYPos, rest);
}

TEST_P(SlideWindows, CloseAQuarterSecondAfterTheButtonAndHandBackWhatTheyTook) {
    const SlideRow& r = GetParam();
    GameManager* gm = h.game().gameManager;
    SettingsManager* s = h.game().settings;
    pf::Node& panel = w().Popup->node();
    const float rest = panel.localPosition().y;
    r.open(h);
    // Outlasts the slowest fade (0.5 s) and the slide (0.25 s), so closing starts from a fully
    // open window.
    h.advance(0.6f);
    const int popupOut = steps::oneShots(h, "PopupOut");
    ASSERT_TRUE(h.pressButton(r.closeButton));
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + 1);
    const int closed = steps::framesUntil(h, [&] { return !w().node().activeSelf(); });
    // The press ran in the frame before the count began.
    EXPECT_EQ(closed + 1, steps::frames(0.25f));
    EXPECT_FLOAT_EQ(panel.localPosition().y, rest);
    EXPECT_FLOAT_EQ(w().Popup->alpha(), 0.f);
    EXPECT_FALSE(w().isTheLastWindow);
    // Closing a sub-window gives the flag back to the settings window, which keeps the pause;
    // closing the others resumes the game and brings the dock back.
    if (r.subWindow) {
        EXPECT_TRUE(s->node().activeSelf());
        EXPECT_TRUE(s->isTheLastWindow);
        EXPECT_TRUE(gm->GamePaused);
        EXPECT_FALSE(gm->Dock->activeSelf());
    } else {
        EXPECT_FALSE(gm->GamePaused);
        EXPECT_TRUE(gm->Dock->activeSelf());
    }
}

TEST_P(SlideWindows, OpeningDuringADragIsRefusedByThoseWithTheGuard) {
    const SlideRow& r = GetParam();
    // Must come before isDrag is set, because the settings window has the guard itself and would
    // refuse to open.
    if (r.subWindow) settings::open(h);
    h.game().gameManager->isDrag = true;
    w().show();
    EXPECT_EQ(w().node().activeSelf(), !r.dragGuard);
}

INSTANTIATE_TEST_SUITE_P(Stack, SlideWindows, ::testing::ValuesIn(kSlides),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the back key until `gone` closes, and answers the frames that took.
int holdUntilClosed(GameHarness& h, const pf::Node& gone, int limit = 120) {
    // This only steps frames. The caller presses and releases the key, so one press can span two
    // calls.
    return steps::framesUntil(
        h, [&] { return !gone.activeSelf(); }, limit);
}

struct StackCase {
    const char* entry;
    PopupWindow* (*top)(GameScene&);
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.entry;
}

class StackOnBackKey : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackOnBackKey, OneLongPressClosesTheTopWindowThenTheSettingsAQuarterSecondLater) {
    const StackCase& c = GetParam();
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    SettingsManager* s = h.game().settings;
    PopupWindow* top = c.top(h.game());
    settings::open(h);
    ASSERT_TRUE(settings::press(h, c.entry));
    h.advance(0.6f);
    ASSERT_TRUE(top->node().activeSelf());
    EXPECT_FALSE(s->isTheLastWindow);

    const int popupOut = steps::oneShots(h, "PopupOut");
    // The key goes down once and stays down through both closings.
    h.ctx().input.keyDown(pf::Key::Escape);
    const int first = holdUntilClosed(h, top->node());
    // The settings window must outlive the top one; its own closing is counted from here.
    EXPECT_TRUE(s->node().activeSelf());
    const int second = holdUntilClosed(h, s->node());
    h.ctx().input.keyUp(pf::Key::Escape);
    h.step();
    // Each closing starts in the frame that sees the key (or the flag handed back).
    EXPECT_EQ(first, steps::frames(0.25f));
    EXPECT_EQ(second, steps::frames(0.25f));
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + 2) << "each closes once";
    EXPECT_FALSE(h.game().gameManager->GamePaused);
    EXPECT_TRUE(h.game().gameManager->Dock->activeSelf());
}

// The card face picker is absent because it leaves the flag with the settings window; the next
// test covers it.
INSTANTIATE_TEST_SUITE_P(
    SubWindows, StackOnBackKey,
    ::testing::Values(
        StackCase{
            "changeBgWindow",
            [](GameScene& g) -> PopupWindow* { return g.gameManager->changeBackgroundWindow; }},
        StackCase{"changeCardBgWindow",
                  [](GameScene& g) -> PopupWindow* { return g.gameManager->changeCardBg; }},
        StackCase{"HowToPlay", [](GameScene& g) -> PopupWindow* { return g.tutorial; }}));

TEST(SettingsStack, TheFacePickerLeavesTheTopMostFlagSoTheBackKeyClosesTheSettingsBeneath) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    SettingsManager* s = h.game().settings;
    ChangeCardTexture* faces = h.game().gameManager->changeCardTexture;
    settings::open(h);
    ASSERT_TRUE(settings::press(h, "changeCardTexture"));
    h.advance(0.6f);
    EXPECT_TRUE(s->isTheLastWindow);
    h.backKey(30);
    EXPECT_FALSE(s->node().activeSelf());
    // The picker's own node stays active, since the back key closed only the window holding the
    // flag.
    EXPECT_TRUE(faces->node().activeSelf());
}

TEST(SettingsStack, BackKeyWaitsForTheFirstDealAndForTheEndOfTheOpening) {
    GameHarness h;
    SettingsManager* s = h.game().settings;
    settings::open(h);
    h.backKey(10);
    EXPECT_TRUE(s->node().activeSelf()) << "no game dealt yet";
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.3f);

    h.dealDeck(play::scriptedRunDeck());
    ASSERT_TRUE(h.pressButton("SettingsBtn"));
    h.ctx().input.keyDown(pf::Key::Escape);
    // Releases the key at about 0.2 s, before the 0.25 s slide ends and canEscape is set.
    h.advance(0.2f);
    h.ctx().input.keyUp(pf::Key::Escape);
    h.step();
    EXPECT_TRUE(s->node().activeSelf()) << "pressed during the opening";
    // Brings the time since opening to about 0.4 s, so the next press finds the key armed.
    h.advance(0.2f);
    h.backKey(20);
    h.advance(0.3f);
    EXPECT_FALSE(s->node().activeSelf());
}

TEST(SettingsStack, AnUnknownSubWindowStillTakesTheTopMostFlag) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    SettingsManager* s = h.game().settings;
    settings::open(h);
    // No window opens for this name, yet the settings window gives up the flag and so ignores the
    // back key.
    s->showSettingsWindow("NoSuchWindow");
    h.backKey(30);
    EXPECT_TRUE(s->node().activeSelf());
}

}  // namespace
}  // namespace tf
