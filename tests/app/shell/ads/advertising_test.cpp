/*
 * Drives the game through its own windows and buttons and checks which calls reach a recording
 * advertisement provider. New deals and the win panel ask for interstitials, which the ad manager
 * paces; the quit window asks for a banner and takes it down again. Both depend on the simulated
 * internet, which a test sets at construction and may switch midway. Pacing and the banner flag
 * carry over from one request to the next, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/doubles/recording_ad_provider.h"
#include "shell/escape_window.h"
#include "state/ad_manager.h"
#include "state/game_manager.h"
#include "state/win_window.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"
#include "tests/app/state/win/last_run.h"

namespace tf {
namespace {

using Kind = pf::RecordingAdProvider::Kind;

GameHarness::Options online(bool reachable = true) {
    GameHarness::Options o;
    o.internet = reachable;
    return o;
}

int interstitials(GameHarness& h) {
    return h.ads().count(Kind::ShowInterstitial);
}

// One request for a full-screen advertisement: a new deal from the new-game window.
void newDeal(GameHarness& h) {
    play::startThroughWindow(h, "RandomShuffle", 0.5f);
}

bool quitOpen(GameHarness& h) {
    return h.game().quitWindow->node().activeSelf();
}

// The ASSERT here leaves only this helper, not the calling test, which runs on after a failure.
void openQuit(GameHarness& h) {
    steps::backKeyFrame(h);
    h.advance(0.4f);
    ASSERT_TRUE(quitOpen(h));
}

void answerQuit(GameHarness& h, const char* button) {
    ASSERT_TRUE(h.pressButton(button));
    h.advance(0.4f);
    ASSERT_FALSE(quitOpen(h));
}

TEST(Advertising, ControllerStartsTheProviderOnceWhetherOrNotTheInternetIsThere) {
    for (const bool reachable : {true, false}) {
        GameHarness h(online(reachable));
        h.advance(1.f);
        // The whole call list is compared, so a second start or an early advertisement fails too.
        EXPECT_EQ(h.ads().calls(), (std::vector<pf::RecordingAdProvider::Call>{{Kind::Initialize}}))
            << (reachable ? "online" : "offline");
    }
}

TEST(Advertising, FirstTwoRequestsShowThenEachShowingOpensAPauseThatDropsRequests) {
    GameHarness h(online());
    AdManager* ads = h.game().adManager;
    newDeal(h);
    EXPECT_EQ(interstitials(h), 1);
    newDeal(h);
    EXPECT_EQ(interstitials(h), 2);
    // Read only after the second showing, which opens the pause. The range is half-open: the
    // minimum can occur, the maximum cannot.
    const int pause = ads->runDumbTime;
    EXPECT_GE(pause, ads->MinimumToShowInt);
    EXPECT_LT(pause, ads->MaxmumToShowInt);
    // Dropped within the pause, not queued for later.
    newDeal(h);
    EXPECT_EQ(interstitials(h), 2);
    // The two waits add up to one second less than the pause; the time the deals themselves take
    // has to cover the rest. A pause of 60 would give waits of 57.5 and 1.5.
    h.advance(static_cast<float>(pause) - 2.5f);
    newDeal(h);
    EXPECT_EQ(interstitials(h), 2);
    h.advance(1.5f);
    // The count holds until another deal asks, so the end of the pause shows nothing by itself.
    EXPECT_EQ(interstitials(h), 2);
    newDeal(h);
    EXPECT_EQ(interstitials(h), 3);
    // The third showing opens a new pause at once; only the first two come back to back.
    newDeal(h);
    EXPECT_EQ(interstitials(h), 3);
}

TEST(Advertising, EveryNewGameButtonAsksForAnInterstitial) {
    for (const char* button : {"RandomShuffle", "Replay", "LoadLastSavedGame"}) {
        SCOPED_TRACE(button);
        GameHarness h(online());
        h.dealDeck(play::scriptedRunDeck());
        h.goToBackground();
        h.comeBack();
        play::startThroughWindow(h, button, 0.5f);
        EXPECT_EQ(interstitials(h), 1);
    }
}

TEST(Advertising, WithoutTheInternetNothingIsAskedAndThePacingWaits) {
    GameHarness h(online(false));
    newDeal(h);
    newDeal(h);
    h.advance(2.5f);
    openQuit(h);
    answerQuit(h, "QuitNo");
    EXPECT_EQ(h.ads().calls().size(), 1u) << "only the start-up";
    // The requests that never went out left the pacing where it was: two showings are due.
    h.internet().setReachable(true);
    // Had the offline deals counted as showings, a pause would be open and these would be dropped.
    newDeal(h);
    newDeal(h);
    EXPECT_EQ(interstitials(h), 2);
}

TEST(Advertising, FailingInterstitialDoesNotStopTheNewGame) {
    GameHarness h(online());
    h.ads().setThrowing(true);
    EXPECT_NO_THROW(newDeal(h));
    h.advance(2.f);
    EXPECT_TRUE(h.game().gameManager->GameStarted);
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
    // The provider records the call even though it throws, so the request did go out.
    EXPECT_EQ(interstitials(h), 1);
}

TEST(Advertising, FailingBannerDoesNotStopTheQuitWindow) {
    GameHarness h(online());
    h.dealDeck(play::scriptedRunDeck());
    h.ads().setThrowing(true);
    EXPECT_NO_THROW(openQuit(h));
    EXPECT_TRUE(quitOpen(h));
    EXPECT_NO_THROW(answerQuit(h, "QuitNo"));
    EXPECT_FALSE(quitOpen(h));
    EXPECT_FALSE(h.game().gameManager->GamePaused);
    EXPECT_TRUE(h.game().gameManager->Dock->activeSelf());
}

TEST(Advertising, QuitWindowShowsTheBannerAtTheBottomAndPlayingOnHidesIt) {
    GameHarness h(online());
    h.dealDeck(play::scriptedRunDeck());
    openQuit(h);
    const pf::RecordingAdProvider::Call banner{Kind::ShowBanner, pf::BannerPosition::Bottom,
                                               pf::BannerType::Smart};
    EXPECT_EQ(h.ads().calls(),
              (std::vector<pf::RecordingAdProvider::Call>{{Kind::Initialize}, banner}));
    answerQuit(h, "QuitNo");
    EXPECT_EQ(h.ads().calls(), (std::vector<pf::RecordingAdProvider::Call>{
                                   {Kind::Initialize}, banner, {Kind::HideBanner}}));
}

TEST(Advertising, BannerStaysWhenTheConnectionWentAndIsNotAskedForTwice) {
    GameHarness h(online());
    h.dealDeck(play::scriptedRunDeck());
    openQuit(h);
    // Closing the window offline sends no hide and leaves the flag set. That flag is why the next
    // opening, online again, does not ask for a second banner.
    h.internet().setReachable(false);
    answerQuit(h, "QuitNo");
    EXPECT_EQ(h.ads().count(Kind::HideBanner), 0);
    EXPECT_TRUE(h.game().adManager->isBannerShowing);
    h.internet().setReachable(true);
    openQuit(h);
    EXPECT_EQ(h.ads().count(Kind::ShowBanner), 1);
    answerQuit(h, "QuitNo");
    EXPECT_EQ(h.ads().count(Kind::HideBanner), 1);
    EXPECT_FALSE(h.game().adManager->isBannerShowing);
}

TEST(Advertising, NoBannerNoHideAndQuittingLeavesTheBannerUp) {
    GameHarness h(online(false));
    h.dealDeck(play::scriptedRunDeck());
    openQuit(h);
    // The connection returns only after the window opened without a banner, so closing it has
    // nothing to hide.
    h.internet().setReachable(true);
    answerQuit(h, "QuitNo");
    EXPECT_EQ(h.ads().count(Kind::ShowBanner), 0);
    EXPECT_EQ(h.ads().count(Kind::HideBanner), 0);

    openQuit(h);
    EXPECT_EQ(h.ads().count(Kind::ShowBanner), 1);
    answerQuit(h, "QuitYes");
    EXPECT_EQ(h.quit().calls(), 1);
    EXPECT_EQ(h.ads().count(Kind::HideBanner), 0);
}

TEST(Advertising, WinPanelAsksForAnInterstitialAsItOpens) {
    // Declared before the harness built from its options, so it is destroyed after it.
    LastRun file;
    GameHarness h(file.options(true));
    playLastRun(h);
    // The resume takes the first of the two unpaced showings, leaving the second for the win
    // panel; a further one before it would open a pause and the panel's request would be dropped.
    const int before = interstitials(h);  // the resume button's
    EXPECT_EQ(before, 1);
    const int opened =
        steps::framesUntil(h, [&] { return h.game().winWindow->Window->activeSelf(); });
    ASSERT_LT(opened, 600);
    // Checked on the frame the panel is found open, then again a second later to catch a repeated
    // request.
    EXPECT_EQ(interstitials(h), before + 1);
    h.advance(1.f);
    EXPECT_EQ(interstitials(h), before + 1);
}

}  // namespace
}  // namespace tf
