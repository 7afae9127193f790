#include <gtest/gtest.h>

#include <string>

#include "assist/hint_manager.h"
#include "platform/ui/canvas_group.h"
#include "shell/settings_manager.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

struct SpeedCase {
    const char* name;
    int choice;  // the "AnimationSpeed" preference
};

class CardSpeed : public ::testing::TestWithParam<SpeedCase> {};

// Frames from the press on the stock until the deal has settled and the stock deals again.
int dealFrames(GameHarness& h) {
    pressStock(h);
    if (table(h).can_deal) return 0;
    return framesUntil(h, [&] { return table(h).can_deal; });
}

// Frames from a tap that sends a card to its column until it lies still there.
int flightFrames(GameHarness& h) {
    const int before = columnSize(h, 1);
    h.tap(grip(h, h.column(0)->getLastPoker()));
    EXPECT_EQ(columnSize(h, 1), before + 1);
    Poker* card = h.column(1)->getLastPoker();
    pf::Vec3 last = h.cardWorld(card);
    int still = 0, frames = 0;
    while (still < 3 && frames < 200) {
        h.step();
        ++frames;
        const pf::Vec3 now = h.cardWorld(card);
        still = near(now, last, 1e-6f) ? still + 1 : 0;
        last = now;
    }
    return frames - 3;
}

TEST_P(CardSpeed, DealsDropsAndTheOpeningGoAtTheChosenSpeedWindowsAtTheirOwn) {
    const SpeedCase& c = GetParam();
    DataFolder dir;
    {
        GameHarness h(dir.options());
        h.prefs().setInt("AnimationSpeed", c.choice);
        h.prefs().flush();
    }
    GameHarness g(dir.options());  // reads the choice at start
    g.dealDeck(DeckBuilder(1).top(0, kSpade, 7).top(1, kSpade, 8).build(), 1, false);
    // The opening deal: its cards at once or in time; the game arms 0.5 s of real time after.
    const int opening = framesUntil(g, [&] { return state(g).GameStarted; });
    ASSERT_TRUE(settle(g));
    const int drop = flightFrames(g);
    const int deal = dealFrames(g);
    // A window opens in 0.25 s whatever the cards do.
    ASSERT_TRUE(g.pressButton("SettingsBtn"));
    const int window = framesUntil(g, [&] { return g.game().settings->canEscape; });
    SCOPED_TRACE(::testing::Message() << "opening " << opening << " deal " << deal << " drop "
                                      << drop << " window " << window);
    EXPECT_NEAR(window, frames(0.25f), 1);
    switch (c.choice) {
        case 0:
            EXPECT_NEAR(deal, frames(0.53f), 2);
            EXPECT_NEAR(drop, frames(TableInput::kFlight), 2);
            // 1.6 s of cards (54 flights and the stock's), then the 0.5 s arm.
            EXPECT_NEAR(opening, frames(2.1f), 3);
            break;
        case 1:
            EXPECT_NEAR(deal, frames(0.53f / 2.f), 2);
            EXPECT_NEAR(drop, frames(TableInput::kFlight / 2.f), 2);
            EXPECT_NEAR(opening, frames(0.8f + 0.5f), 3);
            break;
        case 2:
            EXPECT_EQ(deal, 0) << "the deal ends in the frame of the press";
            EXPECT_EQ(drop, 0) << "the card lies in its column at the release";
            EXPECT_NEAR(opening, frames(0.5f), 2) << "the cards at once, then the arm";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, CardSpeed,
                         ::testing::Values(SpeedCase{"Normal", 0}, SpeedCase{"Fast", 1},
                                           SpeedCase{"Instant", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// At once, a hint still shows: its cards fly as fast as at "fast" and stay a while.
TEST(CardSpeed, AHintStillShowsWhenCardsMoveAtOnce) {
    DataFolder dir;
    {
        GameHarness h(dir.options());
        h.prefs().setInt("AnimationSpeed", 2);
        h.prefs().flush();
    }
    GameHarness g(dir.options());
    g.dealDeck(DeckBuilder(1).top(0, kSpade, 7).top(1, kSpade, 8).build());
    state(g).hintAnimation = true;
    ASSERT_TRUE(g.pressButton("HintBtn"));
    HintManager& hints = *g.game().hintManager;
    ASSERT_FALSE(hints.allHintCardCopyArray.empty());
    g.advance(0.4f);
    ASSERT_FALSE(hints.allHintCardCopyArray.empty());
    const Poker* copy = hints.allHintCardCopyArray.front();
    EXPECT_TRUE(copy->node().activeInHierarchy());
    EXPECT_FLOAT_EQ(copy->alpha(), 1.f) << "still there for the player to see";
}

}  // namespace
}  // namespace tf
