/*
 * Covers quit signals, store reviews and the recording doubles for reviews and ads. A quit signal
 * is only noted, to be picked up later through pendingQuitSignal. Review calls return an operation
 * at once and update finishes it, so the tests keep the operation and look at it before and after.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <stdexcept>

#include "platform/services/desktop_store_review.h"
#include "platform/services/quit_signals.h"
#include "tests/doubles/recording_ad_provider.h"
#include "tests/doubles/recording_store_review.h"

using namespace pf;

TEST(QuitSignals, EachQuitSignalIsNotedNotFatal) {
    ASSERT_TRUE(installQuitSignalHandlers());
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // Without this reset a number left by the previous signal could be mistaken for the new
        // one. raise returns only after the handler has run, so the result can be read straight
        // away.
        resetQuitSignal();
        EXPECT_EQ(pendingQuitSignal(), 0);
        ASSERT_EQ(::raise(sig), 0);
        EXPECT_EQ(pendingQuitSignal(), sig) << strsignal(sig);
    }
    resetQuitSignal();
    EXPECT_EQ(pendingQuitSignal(), 0);
}

TEST(DesktopStoreReview, EveryOperationEndsInAnErrorAtTheNextUpdate) {
    DesktopStoreReview review;
    const auto request = review.requestReviewFlow();
    const auto launch = review.launchReviewFlow(7);
    EXPECT_FALSE(request->done);
    EXPECT_FALSE(launch->done);
    review.update();
    for (const auto& op : {request, launch}) {
        EXPECT_TRUE(op->done);
        EXPECT_TRUE(op->error);
    }
}

TEST(RecordingStoreReview, FinishesWithTheConfiguredOutcomeWhenReleased) {
    RecordingStoreReview review({.requestFails = false, .ticket = 42, .launchFails = true});
    review.setHeld(true);
    const auto request = review.requestReviewFlow();
    review.update();
    EXPECT_FALSE(request->done);
    review.setHeld(false);
    review.update();
    EXPECT_TRUE(request->done);
    EXPECT_FALSE(request->error);
    EXPECT_EQ(request->ticket, 42);

    // The ticket from the finished request is handed on, so the recorded launch must show the
    // configured 42.
    const auto launch = review.launchReviewFlow(request->ticket);
    review.update();
    EXPECT_TRUE(launch->done);
    EXPECT_TRUE(launch->error);
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.launches(), std::vector<int>{42});
}

TEST(RecordingAdProvider, RecordsCallsInOrderEvenWhenThrowing) {
    using Call = RecordingAdProvider::Call;
    using Kind = RecordingAdProvider::Kind;
    RecordingAdProvider ads;
    ads.initialize();
    ads.showBanner(BannerPosition::Bottom, BannerType::Smart);
    ads.setThrowing(true);
    // The call is recorded before the exception leaves, so both failed calls still appear in the
    // expected list.
    EXPECT_THROW(ads.showInterstitial(), std::runtime_error);
    EXPECT_THROW(ads.hideBanner(), std::runtime_error);
    const std::vector<Call> expected = {
        {Kind::Initialize},
        {Kind::ShowBanner, BannerPosition::Bottom, BannerType::Smart},
        {Kind::ShowInterstitial},
        {Kind::HideBanner},
    };
    EXPECT_EQ(ads.calls(), expected);
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1);
}
