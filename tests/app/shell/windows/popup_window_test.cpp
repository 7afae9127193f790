/*
 * Runs one set of checks over five windows, with a table of rows saying how each is opened and
 * closed and which guards, timings and flags to expect of it. A test opens its row's window, steps
 * the harness and compares the window's root node, canvas group, pause flag and dock with the row.
 * The open and close functions return the frames they have already used, so the frame loops carry
 * on counting from there. Two suites read the table: one deals a game first, the other starts
 * without a game and leaves the quit window out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "shell/escape_window.h"
#include "shell/new_game_window.h"
#include "shell/notification_window.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "state/no_more_moves_canvas.h"
#include "table/game_controller.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// How each window opens and closes; the fields say where it departs from the common steps.
struct WindowRow {
    // Doubles as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores. Two places also compare it to pick out a window.
    const char* name;
    pf::Node& (*root)(GameScene&);
    pf::CanvasGroup* (*popup)(GameScene&);
    // The player's way of opening and closing it (or, where the scene offers none, the call
    // another part makes); each answers how many frames it has already run since it acted.
    int (*open)(GameHarness&);
    int (*close)(GameHarness&);
    // Its own flags; null when the window has none.
    bool* (*armed)(GameScene&);
    // When this is null, topMost is not checked.
    bool* (*topMostFlag)(GameScene&);
    // True when opening must be refused while cards are being dragged.
    bool dragGuard;
    bool topMost;
    bool pauses;
    // Seconds until the canvas group is opaque: 0.3 gives 18 frames, 0.1 gives 6. The panel's
    // scaling is expected to take 0.25 s in every row.
    float fadeIn;
    bool armsBackKey;
    // True when closing must be refused while a finished run is leaving the table.
    bool removalGuard;
    bool backKeyCloses;
    // Read only by the suite without a game, so the quit window's value has no effect.
    bool backKeyWaitsForGame;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const WindowRow& r, std::ostream* os) {
    *os << r.name;
}

// Uses EXPECT because ASSERT macros need a function returning void. The 1 stands for the frame of
// the press, so a caller's loop starts at frame 2.
int pressed(GameHarness& h, const char* button) {
    EXPECT_TRUE(h.pressButton(button)) << button;
    return 1;
}

int backKey(GameHarness& h) {
    steps::backKeyFrame(h);
    return 1;
}

// Rows are filled by position, and neighbouring bools can be swapped without a compile error, so
// keep the order of WindowRow's fields when adding or moving one.
const WindowRow kWindows[] = {
    {"NewGameWindow", [](GameScene& g) -> pf::Node& { return g.newGameWindow->node(); },
     [](GameScene& g) { return g.newGameWindow->Popup; },
     [](GameHarness& h) { return pressed(h, "NewGameBtn"); },
     [](GameHarness& h) { return pressed(h, "CloseBtn"); },
     [](GameScene& g) { return &g.newGameWindow->canEscape; }, nullptr, true, false, true, 0.3f,
     true, true, true, true},
    {"NotificationWindow", [](GameScene& g) -> pf::Node& { return g.notificationWindow->node(); },
     [](GameScene& g) { return g.notificationWindow->Popup; },
     [](GameHarness& h) {
         // A direct call runs no frame, hence the 0: the first step after it is frame 1.
         h.game().notificationWindow->show();
         return 0;
     },
     [](GameHarness& h) { return pressed(h, "NotificationOk"); },
     [](GameScene& g) { return &g.notificationWindow->canEscape; },
     [](GameScene& g) { return &g.notificationWindow->isTheLastWindow; }, true, true, true, 0.3f,
     true, true, true, false},
    {"QuitWindow", [](GameScene& g) -> pf::Node& { return g.quitWindow->node(); },
     [](GameScene& g) { return g.quitWindow->Popup; }, backKey,
     [](GameHarness& h) { return pressed(h, "QuitNo"); }, nullptr, nullptr, false, false, true,
     0.1f, false, false, false, false},
    {"TutorialWindow", [](GameScene& g) -> pf::Node& { return g.tutorial->node(); },
     [](GameScene& g) { return g.tutorial->Popup; },
     [](GameHarness& h) {
         h.game().tutorial->show();
         return 0;
     },
     backKey, [](GameScene& g) { return &g.tutorial->canEscape; },
     [](GameScene& g) { return &g.tutorial->isTheLastWindow; }, false, true, false, 0.1f, true,
     false, true, true},
    {"NoMoreMovesCanvas", [](GameScene& g) -> pf::Node& { return g.noMoreMoves->node(); },
     [](GameScene& g) { return g.noMoreMoves->Popup; },
     [](GameHarness& h) {
         h.game().noMoreMoves->show();
         return 0;
     },
     [](GameHarness& h) { return pressed(h, "UndoLastMove"); },
     [](GameScene& g) { return &g.noMoreMoves->canEscape; }, nullptr, false, false, true, 0.1f,
     true, false, true, false},
};

class PopupWindows : public ::testing::TestWithParam<WindowRow> {
  protected:
    void SetUp() override {
        // A game in progress: the back key is armed and the quit window can be asked for.
        h.dealDeck(play::scriptedRunDeck());
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(h.game().gameManager->GameStarted);
    }
    bool isOpen() { return GetParam().root(h.game()).activeSelf(); }
    GameHarness h;
};

TEST_P(PopupWindows, OpensWithItsFadeAndMotionAndPausesTheTableIfItShould) {
    const WindowRow& w = GetParam();
    GameManager* gm = h.game().gameManager;
    // Counted before opening, so that sounds played earlier do not matter.
    const int popupIn = steps::oneShots(h, "PopupIn");
    const int ran = w.open(h);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(steps::oneShots(h, "PopupIn"), popupIn + 1);
    EXPECT_EQ(gm->GamePaused, w.pauses);
    EXPECT_EQ(gm->Dock->activeSelf(), !w.pauses);
    if (w.topMostFlag) {
        EXPECT_EQ(*w.topMostFlag(h.game()), w.topMost);
    }

    pf::CanvasGroup* popup = w.popup(h.game());
    pf::Node& panel = popup->node();
    // Frames count from 1, so 0 means that it did not happen within the loop.
    int faded = 0, moved = 0, armedAt = 0;
    for (int f = ran + 1; f <= 40; ++f) {
        h.step();
        if (!faded && popup->alpha() >= 1.f) faded = f;
        if (!moved && panel.localScale().x >= 1.f && panel.localScale().y >= 1.f) moved = f;
        if (!armedAt && w.armed && *w.armed(h.game())) armedAt = f;
    }
    // Exact frame numbers are compared, so an animation that ends one frame early or late fails.
    EXPECT_EQ(faded, steps::frames(w.fadeIn));
    EXPECT_EQ(moved, steps::frames(0.25f));
    if (w.armed) {
        EXPECT_EQ(armedAt, w.armsBackKey ? steps::frames(0.25f) : 0);
    }
    EXPECT_EQ(gm->GamePaused, w.pauses);
    EXPECT_EQ(gm->Dock->activeSelf(), !w.pauses);
    // A close button lies inside the header, not across its edge.
    const pf::Node* header = panel.find("Header");
    // Only direct children holding a CloseIcon are measured; a panel without a header or such a
    // child passes unchecked.
    for (pf::Node* c : panel.children()) {
        if (!header || !c->find("CloseIcon")) continue;
        const pf::Rect b = c->worldRect(), head = header->worldRect();
        EXPECT_GE(b.x, head.x);
        EXPECT_LE(b.x + b.w, head.x + head.w);
        EXPECT_GE(b.y, head.y);
        EXPECT_LE(b.y + b.h, head.y + head.h);
    }
}

TEST_P(PopupWindows, ClosesAQuarterSecondAfterTheCallAndGivesTheTableBack) {
    const WindowRow& w = GetParam();
    GameManager* gm = h.game().gameManager;
    w.open(h);
    // Outlasts the longest opening, 0.3 s, so closing starts from a fully open window.
    h.advance(0.5f);
    ASSERT_TRUE(isOpen());
    const int popupOut = steps::oneShots(h, "PopupOut");
    const int ran = w.close(h);
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + 1);
    pf::CanvasGroup* popup = w.popup(h.game());
    int faded = 0, closed = 0;
    for (int f = ran + 1; f <= 40; ++f) {
        h.step();
        if (!faded && popup->alpha() <= 0.f) faded = f;
        if (!closed && !isOpen()) closed = f;
        // The pause must last as long as the node is active, even after the panel has turned
        // transparent: the fade ends at frame 6, the window goes at frame 15.
        if (!closed) {
            EXPECT_EQ(gm->GamePaused, w.pauses) << "frame " << f;
        }
    }
    EXPECT_EQ(faded, steps::frames(0.1f));
    EXPECT_EQ(closed, steps::frames(0.25f));
    EXPECT_FALSE(gm->GamePaused);
    EXPECT_TRUE(gm->Dock->activeSelf());
    // Counted again after the loop to catch a second sound played when the window finally goes.
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + 1);
}

TEST_P(PopupWindows, OpeningDuringADragIsRefusedOnlyByTheDragGuard) {
    const WindowRow& w = GetParam();
    Poker* top = h.column(1)->getLastPoker();
    h.pointerDown(h.cardWorld(top));
    h.pointerMove(h.cardWorld(top) + pf::Vec3{0.3f, -0.3f, 0.f});
    // Without a real drag, windows lacking the guard would pass for the wrong reason.
    ASSERT_TRUE(h.game().gameManager->isDrag);
    // The one pointer is busy with the cards: the window is asked for by the call its
    // button (or key) makes.
    if (std::string(w.name) == "NewGameWindow") {
        h.game().newGameWindow->show();
    } else {
        w.open(h);
    }
    h.step();
    EXPECT_EQ(isOpen(), !w.dragGuard);
}

TEST_P(PopupWindows, ClosingWhileARunLeavesTheTableIsRefusedOnlyByTheRemovalGuard) {
    const WindowRow& w = GetParam();
    play::playRunScriptUpToAce(h);
    // The zero wait returns while the run is still leaving, which the assertion below confirms.
    play::moveTopAndWait(h, 8, 0, 0.f);
    GameController* gc = h.game().gameController;
    ASSERT_TRUE(gc->isRemoving);
    w.open(h);
    // Both waits are kept just above the 0.25 s motion, because opening and closing must fit
    // inside the removal.
    h.advance(0.3f);
    ASSERT_TRUE(isOpen());
    w.close(h);
    h.advance(0.3f);
    ASSERT_TRUE(gc->isRemoving) << "the run landed before the test was done";
    EXPECT_EQ(isOpen(), w.removalGuard);
    // A refused closing is dropped, not kept for later.
    h.advance(1.f);
    ASSERT_FALSE(gc->isRemoving);
    EXPECT_EQ(isOpen(), w.removalGuard);
}

TEST_P(PopupWindows, BackKeyIsIgnoredWhileOpeningThenClosesOnceHoweverLongItIsHeld) {
    const WindowRow& w = GetParam();
    w.open(h);
    h.step();
    // Starts a frame or two into the opening, before the key is armed at frame 15; the half second
    // that follows would reveal a close that was merely delayed.
    h.backKey(5);  // inside the 0.25 s of the opening
    h.advance(0.5f);
    ASSERT_TRUE(isOpen());
    const int popupOut = steps::oneShots(h, "PopupOut");
    h.backKey(10);
    h.advance(0.3f);
    EXPECT_EQ(isOpen(), !w.backKeyCloses);
    // One more sound at most, though the key is held for ten frames.
    EXPECT_EQ(steps::oneShots(h, "PopupOut"), popupOut + (w.backKeyCloses ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first deal of the run has settled, the back key closes only the windows that do
// not wait for a game. (The quit window cannot be opened then at all.)
class WindowsBeforeTheFirstDeal : public ::testing::TestWithParam<WindowRow> {};

TEST_P(WindowsBeforeTheFirstDeal, BackKeyClosesOnlyWindowsThatDoNotWaitForAGame) {
    const WindowRow& w = GetParam();
    GameHarness h;
    h.advance(0.5f);
    ASSERT_FALSE(h.game().gameManager->canEscape);
    w.open(h);
    // Lets the opening finish, so a window that stays up does so for want of a game and not
    // because its key is still unarmed.
    h.advance(0.5f);
    ASSERT_TRUE(w.root(h.game()).activeSelf());
    h.backKey(3);
    h.advance(0.3f);
    EXPECT_EQ(w.root(h.game()).activeSelf(), w.backKeyWaitsForGame);
}

// The quit window is dropped because the test asserts that its window did open. ValuesIn copies
// the rows, so the returned vector need not outlive the call.
std::vector<WindowRow> openableBeforeAGame() {
    std::vector<WindowRow> rows;
    for (const WindowRow& w : kWindows) {
        if (std::string(w.name) != "QuitWindow") rows.push_back(w);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsBeforeTheFirstDeal,
                         ::testing::ValuesIn(openableBeforeAGame()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
