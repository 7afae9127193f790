/*
 * Checks the tutorial's opening on a first run, its paging, and the four-second wait before its
 * done button appears. First-run tests let the window open at start-up, while the last test deals
 * a game and calls show() itself, so that the back key can close it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// Returns every active page in the order of Tuts, so comparing with a one-name list also proves
// that the other pages are hidden.
std::vector<std::string> shownPages(const TutorialManager* t) {
    std::vector<std::string> names;
    for (const pf::Node* p : t->Tuts) {
        if (p->activeSelf()) names.push_back(p->name());
    }
    return names;
}

// With returning false the harness starts as on a first run, which makes the tutorial open without
// a call to show().
GameHarness::Options firstRun() {
    GameHarness::Options o;
    o.returning = false;
    return o;
}

TEST(Tutorial, OpensByItselfOnTheFirstRunAndOnlyItsDoneButtonClosesIt) {
    GameHarness h(firstRun());
    TutorialManager* t = h.game().tutorial;
    h.step();
    ASSERT_TRUE(t->node().activeSelf());
    EXPECT_EQ(h.prefs().getInt("FirstTimeGameRunn"), 1);
    std::vector<std::string> names;
    for (const pf::Node* p : t->Tuts) names.push_back(p->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1Suit", "2Suits", "4Suits", "MixedSuits"}));
    EXPECT_EQ(shownPages(t), (std::vector<std::string>{"1Suit"}));

    // The done button waits four seconds from the opening at start-up.
    const int shown = steps::framesUntil(h, [&] { return t->doneBtn->activeSelf(); });
    // The 1 is the step made before counting began; frame 240 or 241 is accepted.
    EXPECT_GE(1 + shown, steps::frames(4.f));
    EXPECT_LE(1 + shown, steps::frames(4.f) + 1);

    ASSERT_TRUE(h.pressButton("TutorialNext"));
    EXPECT_EQ(shownPages(t), (std::vector<std::string>{"2Suits"}));
    ASSERT_TRUE(h.pressButton("TutorialNext"));
    ASSERT_TRUE(h.pressButton("TutorialNext"));
    EXPECT_EQ(shownPages(t), (std::vector<std::string>{"MixedSuits"}));
    ASSERT_TRUE(h.pressButton("TutorialPrev"));
    EXPECT_EQ(shownPages(t), (std::vector<std::string>{"4Suits"}));

    // No game has started, so the back key leaves it open.
    h.backKey(10);
    // Twice the closing time, so a close that had begun would be over by now.
    h.advance(0.5f);
    ASSERT_TRUE(t->node().activeSelf());
    ASSERT_TRUE(h.pressButton("TutorialDone"));
    h.advance(0.3f);
    EXPECT_FALSE(t->node().activeSelf());
    EXPECT_FALSE(t->isTheLastWindow);
}

TEST(Tutorial, DoneButtonCountsRealTimeEvenWhenGameTimeStands) {
    GameHarness h(firstRun());
    h.step();
    // Stopped after the opening step: a wait measured in scaled time would never end.
    h.ctx().time.setTimeScale(0.f);
    h.advance(4.05f);
    EXPECT_TRUE(h.game().tutorial->doneBtn->activeSelf());
}

TEST(Tutorial, ClosingBeforeTheWaitDropsItAndTheNextOpeningWaitsAgain) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    TutorialManager* t = h.game().tutorial;
    t->show();
    h.advance(1.f);
    steps::backKeyFrame(h);
    h.advance(0.3f);
    ASSERT_FALSE(t->node().activeSelf());
    // By now 5.3 s have passed since the first opening, so a wait that survived the close would
    // have shown the button.
    h.advance(4.f);
    EXPECT_FALSE(t->doneBtn->activeSelf()) << "the first wait went with the closed window";

    t->show();
    // 3.9 s and then 4.05 s bracket the new wait, proving that it starts again from zero.
    h.advance(3.9f);
    EXPECT_FALSE(t->doneBtn->activeSelf());
    h.advance(0.15f);
    EXPECT_TRUE(t->doneBtn->activeSelf());
    ASSERT_TRUE(h.pressButton("TutorialDone"));
    h.advance(0.3f);
    // Once shown, the done button is there from the start of every later opening.
    t->show();
    // One frame is enough here, far short of the four seconds.
    h.step();
    EXPECT_TRUE(t->doneBtn->activeSelf());
}

}  // namespace
}  // namespace tf
