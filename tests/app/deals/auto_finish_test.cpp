#include "assist/auto_finish.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "state/win_window.h"
#include "tests/support/scene_position.h"
#include "tests/app/deals/deal_steps.h"
#include "tests/app/state/save/save_files.h"

namespace tf {
namespace {

using namespace play;
using namespace deals;

// Six runs on the pile, the stock spent, every card face up: King to Nine, Eight to Six and
// Five to Ace on columns 1 to 3 make one run; King to Jack, Ten to Four, Three and Two, and
// the Ace on columns 4 to 7 the other. Five moves win it.
std::string endgame() {
    const std::vector<std::vector<int>> columns = {{13, 12, 11, 10, 9},
                                                   {8, 7, 6},
                                                   {5, 4, 3, 2, 1},
                                                   {13, 12, 11},
                                                   {10, 9, 8, 7, 6, 5, 4},
                                                   {3, 2},
                                                   {1},
                                                   {},
                                                   {},
                                                   {}};
    files::Json j = files::lastRunGame(500, 40);
    const float s = files::defaultCardScale();
    files::Json& groups = j["ListOfSavedGroupPokers"];
    int g = 78;
    for (size_t c = 0; c < columns.size(); ++c) {
        files::Json list = files::Json::array();
        for (size_t k = 0; k < columns[c].size(); ++k) {
            const float fk = static_cast<float>(k);
            list.push_back(files::card(int(c), int(k), g++, "Spade", columns[c][k], true,
                                       -0.48f * s * fk, -0.1f * fk));
        }
        j["groupPokersCount"][c] = list.size();
        groups[c]["ListOfSavedPokers"] = list;
    }
    j["CompletedCount"] = 6;
    j["Ypos"].erase(6);
    j["completeBigK_array"].erase(6);
    return j.dump();
}

class AutoFinishTest : public ::testing::Test {
  protected:
    void SetUp() override { files::writeSave(dir.path(), endgame()); }

    // Resumes the endgame and waits for the button, which shows once a line is found.
    void resume(GameHarness& h) {
        startThroughWindow(h, "LoadLastSavedGame", 1.5f);
        ASSERT_GE(table(h).completedCount, 6);
        ASSERT_TRUE(settle(h));
        ASSERT_TRUE(waitReal(
            h, [&] { return button(h).activeInHierarchy(); }, 30.0))
            << "no Finish button";
    }
    static AutoFinish& finish(GameHarness& h) { return *h.game().autoFinish; }
    static pf::Node& button(GameHarness& h) { return *finish(h).button; }
    // The scene shows the table the game model holds.
    static void expectSound(GameHarness& h) {
        EXPECT_TRUE(
            ScenePosition::of(table(h)).samePlay(table(h).game.position()));
    }
    static void expectCountedWin(GameHarness& h) {
        EXPECT_TRUE(state(h).GameWin);
        EXPECT_EQ(h.prefs().getInt("GamesWon0"), 1);
        EXPECT_EQ(h.prefs().getInt("BestMoves0"), 45);
        EXPECT_EQ(h.prefs().getInt("HighScore0"), 500 - 5 + 200);
        EXPECT_EQ(h.prefs().getInt("GamesLost0"), 0);
        EXPECT_FALSE(h.prefs().hasKey("WatchedDeck"));
        EXPECT_EQ(text(h.game().winWindow->titleTxt), WinWindow::kWonTitle);
    }

    play::DataFolder dir;
};

// The button and the key each play the rest out as the player's own moves, one after the
// other at the game's speed, to a win that counts as any other.
TEST_F(AutoFinishTest, TheButtonOrTheKeyPlaysTheEndgameOutToACountedWin) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "the A key" : "the button");
        play::DataFolder fresh;
        files::writeSave(fresh.path(), endgame());
        GameHarness h(fresh.options());
        ASSERT_NO_FATAL_FAILURE(resume(h));
        if (key) {
            h.typeKey(pf::Key::A);
        } else {
            ASSERT_TRUE(h.pressButton("FinishEntry"));
        }
        h.step();
        EXPECT_TRUE(player(h).playing());
        EXPECT_FALSE(button(h).activeInHierarchy()) << "no second press while it plays";
        ASSERT_GE(framesUntil(
                      h, [&] { return table(h).gameWon(); }, 60 * 30),
                  0);
        EXPECT_EQ(state(h).currentMoves, 45);
        h.advance(4.f);
        expectCountedWin(h);
        EXPECT_FALSE(button(h).activeInHierarchy());
    }
}

// Before every card is up and the stock spent there is nothing to finish: no button, and the
// key plays nothing.
TEST_F(AutoFinishTest, NothingToFinishBeforeTheEndgame) {
    GameHarness h;
    dealByNumber(h, 8);
    ASSERT_FALSE(HasFatalFailure());
    h.advance(1.f);
    EXPECT_FALSE(button(h).activeInHierarchy());
    EXPECT_FALSE(finish(h).ready());
    h.typeKey(pf::Key::A);
    h.advance(1.f);
    EXPECT_FALSE(player(h).playing());
    EXPECT_EQ(state(h).currentMoves, 0);
}

// Whatever comes during the play-out leaves a sound game: a press, an undo or the key again
// stop it where the table stands (an undo between two moves takes the last back; one while
// cards fly is refused, as ever), and the button brings it back to a counted win; quitting
// writes a game that resumes and finishes the same way.
TEST_F(AutoFinishTest, PressesUndoAndQuittingDuringItLeaveASoundGame) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> during;
        bool flying;    // while the second move's cards fly, else in the rest after it
        bool relaunch;  // a new run resumes the game
        int moves;      // once the table is at rest: 42 after two moves of the line
    };
    auto undoKey = [](GameHarness& h) { h.typeKey(pf::Key::Z, {pf::Key::Ctrl}); };
    auto undoButton = [](GameHarness& h) { ASSERT_TRUE(h.pressButton("UndoBtn")); };
    const Case cases[] = {
        {"a press on the table",
         [](GameHarness& h) {
             h.tap({0.f, 0.f, 0.f});
         },
         true, false, 42},
        {"the undo key between moves", undoKey, false, false, 41},
        {"the undo button between moves", undoButton, false, false, 41},
        {"the undo key as cards fly", undoKey, true, false, 42},
        {"the A key again", [](GameHarness& h) { h.typeKey(pf::Key::A); }, true, false, 42},
        {"quitting as cards fly", [](GameHarness& h) { h.quitApp(); }, true, true, 42},
        {"quitting between moves", [](GameHarness& h) { h.quitApp(); }, false, true, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play::DataFolder fresh;
        files::writeSave(fresh.path(), endgame());
        std::optional<GameHarness> h(std::in_place, fresh.options());
        ASSERT_NO_FATAL_FAILURE(resume(*h));
        ASSERT_TRUE(h->pressButton("FinishEntry"));
        ASSERT_GE(framesUntil(
                      *h, [&] { return player(*h).played() >= 2; }, 600),
                  0);
        if (c.flying) {
            h->step();
            ASSERT_FALSE(finder(*h).tableAtRest());
        } else {
            ASSERT_GE(framesUntil(
                          *h, [&] { return finder(*h).tableAtRest(); }, 600),
                      0);
        }
        ASSERT_TRUE(player(*h).playing());
        c.during(*h);
        if (c.relaunch) {
            h.reset();
            h.emplace(fresh.options());
            ASSERT_NO_FATAL_FAILURE(resume(*h));
        }
        ASSERT_TRUE(settle(*h));
        EXPECT_FALSE(player(*h).playing());
        expectSound(*h);
        ASSERT_FALSE(table(*h).gameWon());
        EXPECT_EQ(state(*h).currentMoves, c.moves);
        ASSERT_TRUE(waitReal(
            *h, [&] { return button(*h).activeInHierarchy(); }, 30.0));
        ASSERT_TRUE(h->pressButton("FinishEntry"));
        ASSERT_GE(framesUntil(
                      *h, [&] { return table(*h).gameWon(); }, 60 * 30),
                  0);
        h->advance(4.f);
        expectSound(*h);
        EXPECT_TRUE(state(*h).GameWin);
        EXPECT_EQ(h->prefs().getInt("GamesWon0"), 1);
    }
}

// Once the last move is made the game is over: in the seconds before the win window the key
// and the button do nothing, and quitting then counts the win once.
TEST_F(AutoFinishTest, TheLastSecondsOfTheWinAreLeftAlone) {
    std::optional<GameHarness> h(std::in_place, dir.options());
    ASSERT_NO_FATAL_FAILURE(resume(*h));
    h->typeKey(pf::Key::A);
    ASSERT_GE(framesUntil(
                  *h, [&] { return table(*h).gameWon(); }, 60 * 30),
              0);
    h->advance(1.f);
    ASSERT_FALSE(state(*h).GameWin) << "the win window is still to come";
    EXPECT_FALSE(button(*h).activeInHierarchy());
    EXPECT_FALSE(h->pressButton("FinishEntry"));
    h->typeKey(pf::Key::A);
    h->step();
    EXPECT_FALSE(player(*h).playing());
    h->quitApp();
    EXPECT_EQ(h->prefs().getInt("GamesWon0"), 1);
    EXPECT_EQ(h->prefs().getInt("GamesLost0"), 0);
    h.reset();
    GameHarness again(dir.options());
    again.advance(0.5f);
    EXPECT_EQ(again.prefs().getInt("GamesWon0"), 1);
}

// Where the spent stock lay, at every shape of the window and after a turn to another: inside
// the screen, clear of the dock and of the solver's button, and pressable.
TEST_F(AutoFinishTest, TheButtonStandsWhereTheStockLayAtEveryShape) {
    struct Size {
        int w, h;
    };
    auto overlap = [](const pf::Rect& a, const pf::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto expectPlaced = [&](GameHarness& h) {
        const pf::Rect r = button(h).worldRect();
        const pf::Vec2 screen = h.ctx().screenSize;
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.x + r.w, screen.x + 1.f);
        EXPECT_LE(r.y + r.h, screen.y);
        const pf::Rect dock = state(h).Dock->worldRect();
        EXPECT_GE(r.y, dock.y + dock.h) << "clear of the dock";
        EXPECT_FALSE(overlap(r, finder(h).entry->worldRect())) << "clear of the solver";
        for (int c = 0; c < 10; ++c) {
            for (const Poker* p : h.column(c)->pokerArr) {
                const pf::Vec2 at = h.worldToScreen(h.cardWorld(p));
                EXPECT_FALSE(r.contains(at)) << "over a card of column " << c + 1;
            }
        }
        EXPECT_TRUE(h.buttonPoint("FinishEntry").has_value()) << "pressable";
    };
    for (const Size size : {Size{800, 600}, Size{1366, 768}, Size{1920, 1080}, Size{1080, 1920},
                            Size{1900, 450}, Size{560, 1000}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        play::DataFolder fresh;
        files::writeSave(fresh.path(), endgame());
        GameHarness::Options o = fresh.options();
        o.width = size.w;
        o.height = size.h;
        GameHarness h(o);
        ASSERT_NO_FATAL_FAILURE(resume(h));
        expectPlaced(h);
        h.resize(size.h, size.w);
        ASSERT_TRUE(settle(h));
        expectPlaced(h);
    }
}

}  // namespace
}  // namespace tf
