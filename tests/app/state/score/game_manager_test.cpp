#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// Each launch counts itself; from the second on, with the internet reachable, the review flow
// is asked for.
TEST(GameManager, CountsLaunchesAndAsksForAReviewFromTheSecond) {
    DataFolder dir;
    struct Launch {
        bool internet;
        int counter;
        int requests;
    };
    for (const Launch l :
         {Launch{true, 1, 0}, Launch{true, 2, 1}, Launch{false, 3, 0}, Launch{true, 4, 1}}) {
        SCOPED_TRACE("launch " + std::to_string(l.counter));
        GameHarness h(dir.options(l.internet));
        h.advance(0.2f);
        EXPECT_EQ(state(h).lunchCounter, l.counter);
        EXPECT_EQ(h.prefs().getInt("lunchCounter"), l.counter);
        EXPECT_EQ(h.review().requests(), l.requests);
        h.prefs().flush();
    }
    // A counter at the largest integer counts no further, and the launch goes on.
    {
        GameHarness h(dir.options(false));
        h.prefs().setInt("lunchCounter", INT_MAX);
        h.prefs().flush();
    }
    GameHarness h(dir.options(true));
    h.advance(0.2f);
    EXPECT_EQ(state(h).lunchCounter, INT_MAX);
    EXPECT_EQ(h.prefs().getInt("lunchCounter"), INT_MAX);
    EXPECT_EQ(h.review().requests(), 1);
}

// The scene starts covered; the cover clears in 0.3 s and then the move and score items show.
// Dock buttons but the new-game and settings ones start dimmed.
TEST(GameManager, StartsCoveredThenShowsTheTopBarItemsAndADimmedDock) {
    GameHarness h;
    GameManager& gm = state(h);
    ASSERT_TRUE(gm.Fade->node().activeSelf());
    EXPECT_FALSE(gm.Moves->activeSelf());
    EXPECT_FALSE(gm.Score->activeSelf());
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !gm.Fade->node().activeSelf(); }), 0.3f,
                kTwoFrames);
    EXPECT_TRUE(gm.Moves->activeSelf());
    EXPECT_TRUE(gm.Score->activeSelf());
    EXPECT_FALSE(gm.Time->activeSelf()) << "TimeView is off";
    ASSERT_EQ(gm.dockBtn.size(), 6u);
    for (size_t i = 0; i < gm.dockBtn.size(); ++i) {
        EXPECT_FLOAT_EQ(gm.dockBtn[i]->alpha(), i == 0 || i == 2 ? 1.f : 0.3f)
            << "dock button " << i;
    }
    EXPECT_TRUE(gm.Dock->activeSelf());
    EXPECT_FALSE(gm.DockVis);
}

struct QuitCase {
    const char* name;
    int level;
    int moves;  // moves made before quitting; -1: the game is won first
    int lost;   // added to "GamesLost" + level index
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class QuitCount : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitCount, QuittingAnUnwonGameAfterAMoveCountsItLost) {
    const QuitCase qc = GetParam();
    GameHarness h;
    // A run of two wins at every level, which a lost game ends.
    for (int i = 0; i < 3; ++i) h.prefs().setInt("CurrentStreak" + std::to_string(i), 2);
    if (qc.moves < 0) {
        ASSERT_NO_FATAL_FAILURE(winTheGame(h));
        h.advance(3.5f);
        ASSERT_TRUE(state(h).GameWin);
    } else {
        h.dealDeck(DeckBuilder(qc.level).top(0, kSpade, 8).top(1, kSpade, 9).build(), qc.level);
        if (qc.moves > 0) {
            ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
        }
    }
    h.quitApp();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.prefs().getInt("GamesLost" + std::to_string(i)),
                  i == qc.level - 1 ? qc.lost : 0)
            << i;
        const int streak = qc.moves < 0 && i == 0 ? 3 : (i == qc.level - 1 && qc.lost ? 0 : 2);
        EXPECT_EQ(h.prefs().getInt("CurrentStreak" + std::to_string(i)), streak) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, QuitCount,
                         ::testing::Values(QuitCase{"BeforeTheFirstMove", 1, 0, 0},
                                           QuitCase{"AfterAMove", 1, 1, 1},
                                           QuitCase{"AfterAMoveAtLevelThree", 3, 1, 1},
                                           QuitCase{"AfterTheWin", 1, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new-game icon pulses until a game is started; ending the pulse twice leaves it at rest.
TEST(GameManager, TheNewGameIconStopsPulsingAtScaleOne) {
    GameHarness h;
    pf::Node& icon = *state(h).DockIcons.at(0);
    h.advance(0.25f);
    EXPECT_GT(icon.localScale().x, 1.05f) << "pulsing before any game";
    h.dealDeck(DeckBuilder(1).build());
    h.dealDeck(DeckBuilder(1).build());
    EXPECT_TRUE(near(icon.localScale(), pf::Vec3::one()));
    h.advance(1.f);
    EXPECT_TRUE(near(icon.localScale(), pf::Vec3::one()));
}

}  // namespace
}  // namespace tf
