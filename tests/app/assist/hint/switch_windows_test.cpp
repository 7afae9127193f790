/*
 * Checks two popup windows that each hold one on/off switch, hint animation and cards highlight. A
 * SwitchCase carries the accessors that differ between the windows, so the SwitchWindow fixture
 * can run the same tests on both: the choice reaches the game state, the preference and the
 * marker, and the table keeps running behind the window. The plain tests below build their own
 * harness for what the shared ones cannot cover: the looping preview, the effect on hints and card
 * colours, and where the marker sits after a restart or a change in the settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "tests/app/assist/hint/hint_fixture.h"

namespace tf {
namespace {

using namespace hinttest;

// Each accessor takes the harness as an argument because the cases are globals, built before any
// test has made its harness.
struct SwitchCase {
    const char* name;  // also the window's node and its preference key
    std::function<PopupWindow&(GameHarness&)> window;
    std::function<bool(GameManager&)> switchOf;
    // The parent of this node tells which choice the window shows; place gives the parent expected
    // for on or off.
    std::function<pf::Node*(GameHarness&)> marker;
    std::function<pf::Node*(GameHarness&, bool on)> place;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

const SwitchCase kHintAnimation{
    "HintAnimation", [](GameHarness& h) -> PopupWindow& { return hintAnimationWindow(h); },
    [](GameManager& gm) { return gm.hintAnimation; },
    [](GameHarness& h) { return hintAnimationWindow(h).Selected; },
    [](GameHarness& h, bool on) {
        return on ? hintAnimationWindow(h).OnTransf : hintAnimationWindow(h).OffTransf;
    }};
const SwitchCase kCardsHighlight{
    "CardsHighlight", [](GameHarness& h) -> PopupWindow& { return cardsHighlightWindow(h); },
    [](GameManager& gm) { return gm.cardsHightlight; },
    [](GameHarness& h) { return cardsHighlightWindow(h).Selected; },
    [](GameHarness& h, bool on) -> pf::Node* {
        CardsHighlight& w = cardsHighlightWindow(h);
        // On and Off are objects that own a node here, so the node's address is taken, while the
        // other window stores its places as node pointers.
        return &(on ? w.On : w.Off)->node();
    }};

class SwitchWindow : public ::testing::TestWithParam<SwitchCase> {
  protected:
    void SetUp() override {
        h.advance(0.5f);  // the scene's cover clears
    }
    PopupWindow& window() { return GetParam().window(h); }
    std::string name() const { return GetParam().name; }
    // 0.3 s is enough for the panel to arrive: the closing test below finds it centred and opaque
    // after the same wait.
    void open() {
        window().show();
        h.advance(0.3f);
    }
    // No time is advanced between a press and this check, so flag, preference and marker must
    // agree as soon as the press returns. The position is compared as well as the parent, since a
    // marker could be moved under the right node and still keep an offset.
    void expectChoice(bool on) {
        EXPECT_EQ(GetParam().switchOf(state(h)), on);
        EXPECT_EQ(h.prefs().getInt(name()), on ? 1 : 0);
        pf::Node* marker = GetParam().marker(h);
        pf::Node* place = GetParam().place(h, on);
        EXPECT_EQ(marker->parent(), place);
        EXPECT_TRUE(near(marker->position(), place->position(), 1e-3f));
    }

    GameHarness h;
};

TEST_P(SwitchWindow, StoresEachChoiceAtOnceAndMovesTheMarker) {
    ASSERT_EQ(h.prefs().getInt(name() + "Ft"), 0);
    open();
    EXPECT_EQ(h.prefs().getInt(name() + "Ft"), 1);
    ASSERT_TRUE(h.pressButton(name() + "SwitchOn"));
    expectChoice(true);
    // Pressing On twice shows that the button sets the choice and does not toggle it.
    ASSERT_TRUE(h.pressButton(name() + "SwitchOn"));
    expectChoice(true);
    ASSERT_TRUE(h.pressButton(name() + "SwitchOff"));
    expectChoice(false);
    EXPECT_TRUE(window().node().activeSelf()) << "a choice does not close the window";

    // Opened again, the marker is where this window's last choice left it, even when the
    // switch was changed elsewhere since.
    window().hide();
    // Longer than the half second a window takes to close, so the next open() starts from a closed
    // window.
    h.advance(0.6f);
    // Both flags are set so that the same body serves either parameter. The last press was Off, so
    // the marker must be under Off although the flag now says on.
    state(h).hintAnimation = true;
    state(h).cardsHightlight = true;
    open();
    EXPECT_EQ(GetParam().marker(h)->parent(), GetParam().place(h, false));
}

TEST_P(SwitchWindow, LeavesTheTableRunningAndTakesHalfASecondToClose) {
    h.dealDeck(DeckBuilder(1).build());
    GameManager& gm = state(h);
    // Sounds are compared with a count taken just before, so anything played earlier does not
    // matter.
    const size_t popIns = oneShots(h, sounds(h).sfxGame, "PopupIn").size();
    window().show();
    EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "PopupIn").size(), popIns + 1);
    EXPECT_FALSE(gm.GamePaused);
    EXPECT_TRUE(gm.Dock->activeSelf());
    pf::Node& panel = window().Popup->node();
    // Read before any frame passes, this is where the panel starts its slide; closing must bring
    // it back to the same height.
    const float restY = panel.localPosition().y;
    h.advance(0.3f);
    EXPECT_NEAR(panel.localPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(window().Popup->alpha(), 1.f, 1e-3f);
    EXPECT_TRUE(gm.windIsActive());

    h.backKey(20);
    EXPECT_TRUE(window().node().activeSelf()) << "no back key";

    const size_t popOuts = oneShots(h, sounds(h).sfxGame, "PopupOut").size();
    window().hide();
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    EXPECT_EQ(oneShots(h, sounds(h).sfxGame, "PopupOut").size(), popOuts + 1);
    h.advance(0.4f);
    EXPECT_TRUE(window().node().activeSelf());
    EXPECT_FLOAT_EQ(window().Popup->alpha(), 1.f) << "it leaves opaque";
    // The stopwatch has run since hide(), so the 0.4 s already waited counts and about 0.1 s
    // remains.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !window().node().activeSelf(); }), 0.5f,
                kTwoFrames);
    EXPECT_NEAR(panel.localPosition().y, restY, 1e-3f);
    EXPECT_FALSE(gm.GamePaused);
    EXPECT_TRUE(gm.Dock->activeSelf());
}

// The case name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Windows, SwitchWindow, ::testing::Values(kHintAnimation, kCardsHighlight),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HintAnimationWindow, LoopsThePreviewWhileOpen) {
    GameHarness h;
    HintAnimation& w = hintAnimationWindow(h);
    ASSERT_GE(w.mat.size(), 2u);
    const pf::Material& first = w.mat[0]->material();
    const pf::Material& second = w.mat[1]->material();
    w.show();
    const Stopwatch sw = Stopwatch::sinceNextFrame(h);
    // One pass: the first image lights and fades over 0.8 s, then the second.
    for (float pass : {0.f, 1.6f, 3.2f}) {
        SCOPED_TRACE(pass);
        // Each wait is worked out from the stopwatch, so frame rounding does not add up. For pass
        // 1.6 the first target is 2.0 s; the clock then reads about 1.2, so it advances about 0.8.
        h.advance(pass + 0.4f - sw.seconds());
        EXPECT_NEAR(first.negativeFade(), 1.f, 0.05f);
        EXPECT_FLOAT_EQ(second.negativeFade(), 0.f);
        h.advance(pass + 1.2f - sw.seconds());
        EXPECT_NEAR(second.negativeFade(), 1.f, 0.05f);
        EXPECT_NEAR(first.negativeFade(), 0.f, 0.05f);
    }

    w.hide();
    h.advance(0.3f);
    EXPECT_TRUE(w.tween.valid()) << "still running while the panel slides away";
    // 0.3 + 0.25 = 0.55 s after hide(), just past the half second of closing.
    h.advance(0.25f);
    EXPECT_FALSE(w.tween.valid());
    // The fades may stop at any value; what matters is that they no longer change.
    const float a = first.negativeFade(), b = second.negativeFade();
    h.advance(1.f);
    EXPECT_FLOAT_EQ(first.negativeFade(), a);
    EXPECT_FLOAT_EQ(second.negativeFade(), b);
}

TEST(SwitchChoices, TakeEffectOnTheNextHintAndTheNextFrame) {
    GameHarness h;
    // Column 1's 9 lies above an 8 of another suit: it cannot move; the 8 goes onto column 3.
    layTable(h, {{1, {{kSpade, 9, true}, {kHeart, 8, true}}}, {3, {{"Club", 9, true}}}});
    HintAnimation& animation = hintAnimationWindow(h);
    CardsHighlight& highlight = cardsHighlightWindow(h);

    animation.show();
    h.advance(0.3f);
    ASSERT_TRUE(h.pressButton("HintAnimationSwitchOn"));
    animation.hide();
    h.advance(0.6f);
    pressHint(h);
    EXPECT_EQ(flyingCopies(h).size(), 1u) << "the hint flies";

    const Poker* nine = cardAt(h, 1, 0);
    const Poker* eight = cardAt(h, 1, 1);
    highlight.show();
    h.advance(0.3f);
    EXPECT_EQ(nine->cardTexture->color(), pf::Color::white());
    ASSERT_TRUE(h.pressButton("CardsHighlightSwitchOn"));
    // One frame is enough for the tint to appear, with the window still open. Only the blocked 9
    // takes the column's colour.
    h.step();
    EXPECT_EQ(nine->cardTexture->color(), h.column(1)->cl);
    EXPECT_EQ(eight->cardTexture->color(), pf::Color::white());
    ASSERT_TRUE(h.pressButton("CardsHighlightSwitchOff"));
    h.step();
    EXPECT_EQ(nine->cardTexture->color(), pf::Color::white());
}

TEST(SwitchMarkers, StartAtTheStoredChoice) {
    // Declared before the harness so that it is destroyed after it.
    play::DataFolder folder;
    // The two stored values differ, so a marker that ignored them and used one fixed side would
    // fail one of the checks.
    tabletest::storeReturningRun(folder.path(), {{"HintAnimation", 1}, {"CardsHighlight", 0}});
    GameHarness h(folder.options());
    EXPECT_EQ(hintAnimationWindow(h).Selected->parent(), hintAnimationWindow(h).OnTransf);
    EXPECT_EQ(cardsHighlightWindow(h).Selected->parent(), &cardsHighlightWindow(h).Off->node());
}

// A choice made in the settings is the one the switch window shows ticked when it opens.
TEST(SwitchMarkers, FollowAChoiceMadeInTheSettings) {
    const struct {
        const char* settingsButton;
        const char* entry;
        std::function<pf::Node*(GameHarness&)> marker, onPlace;
    } cases[] = {
        {"HintAnimationOn", "HintStyles",
         [](GameHarness& h) { return hintAnimationWindow(h).Selected; },
         [](GameHarness& h) { return hintAnimationWindow(h).OnTransf; }},
        {"CardsHightlight", "HighlightStyles",
         [](GameHarness& h) { return cardsHighlightWindow(h).Selected; },
         [](GameHarness& h) -> pf::Node* { return &cardsHighlightWindow(h).On->node(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new harness for each case keeps one window's choice from reaching the other.
        GameHarness h;
        h.advance(0.5f);
        ASSERT_TRUE(h.pressButton("SettingsBtn"));
        h.advance(0.6f);
        // Each row is scrolled into view by short drags up the list before its press.
        auto reveal = [&h](const char* name) {
            // The limit of 20 drags ends the loop even if the row never reaches y 700. A row
            // already there is not dragged at all.
            for (int i = 0; i < 20 && h.buttonPoint(name)->y < 700.f; ++i) {
                h.pointerDownScreen({540.f, 600.f});
                for (int y = 620; y <= 700; y += 20) h.pointerMoveScreen({540.f, float(y)});
                h.pointerUpScreen({540.f, 700.f});
                h.advance(0.3f);
            }
        };
        reveal(c.settingsButton);
        ASSERT_TRUE(h.pressButton(c.settingsButton));
        h.step();
        reveal(c.entry);
        ASSERT_TRUE(h.pressButton(c.entry));
        h.advance(0.5f);
        // Shows that the entry really opened the window; the parent check alone could also pass on
        // a hidden one.
        ASSERT_TRUE(c.marker(h)->activeInHierarchy());
        EXPECT_EQ(c.marker(h)->parent(), c.onPlace(h));
        EXPECT_TRUE(near(c.marker(h)->position(), c.onPlace(h)->position(), 1e-3f));
    }
}

}  // namespace
}  // namespace tf
