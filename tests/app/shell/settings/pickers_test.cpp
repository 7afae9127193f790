/*
 * Checks the three appearance pickers (table background, card back, card face) by choosing options
 * and looking at what the table then shows. Each row of kPickers gives a picker's button names,
 * its preference key and functions that fetch its window, options and table pictures, so one set
 * of parameterized tests serves the three. The fixture deals a scripted deck, and open() and
 * close() go through the settings panel, which must be open before a picker's entry can be
 * pressed. The last two tests build their own harness for behaviour tied to one picker: numbers
 * out of range, and the marker's glide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/scroll_view.h"
#include "shell/change_background_window.h"
#include "shell/change_card_bg.h"
#include "shell/change_card_texture.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/poker.h"
#include "tests/app/shell/settings/settings_steps.h"
#include "tests/app/shell/windows/window_steps.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

// What the table shows for choice n of each picker.
bool tableHasBackground(GameHarness& h, int n) {
    GameController* gc = h.game().gameController;
    return gc->Bg->sprite() == gc->background[size_t(n)];
}

// Holds each face-down card and each active entry of backArr to the sprite of choice n. One
// mismatch fails it at once, and seen > 0 keeps a table without any backs from passing with
// nothing compared.
bool tableHasCardBack(GameHarness& h, int n) {
    GameController* gc = h.game().gameController;
    const pf::Sprite* back = gc->cardBack[size_t(n)];
    int seen = 0;
    for (const Poker* p : gc->cardsCreatedArr) {
        if (p->isOpen) continue;
        ++seen;
        if (p->cardTexture->sprite() != back) return false;
    }
    for (const Poker* p : gc->backArr) {
        if (!p->node().activeSelf()) continue;
        ++seen;
        if (p->cardTexture->sprite() != back) return false;
    }
    return seen > 0 && gc->cardBackId == n;
}

// Finds the expected picture for each face-up card by its suit type, then by style, then by rank.
// Ranks count from 1 and the textures from 0, so a card with num 8 in style 2 must show
// Cards[2].cardSpriteTexture[7]. A type with no entry in Sc leaves want null.
bool tableHasFaceStyle(GameHarness& h, int n) {
    GameController* gc = h.game().gameController;
    int seen = 0;
    for (const Poker* p : gc->cardsCreatedArr) {
        if (!p->isOpen) continue;
        ++seen;
        const pf::Sprite* want = nullptr;
        for (const SpriteCards& sc : gc->Sc) {
            if (sc.Type == p->_type)
                want = sc.Cards[size_t(n)].cardSpriteTexture[size_t(p->num - 1)];
        }
        if (p->cardTexture->sprite() != want) return false;
    }
    return seen > 0 && gc->cardStyleId == n;
}

struct PickerCase {
    const char* name;
    const char* entry;   // in the settings panel
    const char* prefix;  // option buttons: prefix + number
    const char* key;
    const char* closeButton;
    AppearancePicker* (*window)(GameScene&);
    // Returns a reference to the window's own vector. The lambdas below therefore spell out their
    // return type: a deduced one would be a vector by value, which does not convert to this
    // pointer type.
    const std::vector<pf::Node*>& (*options)(GameScene&);
    // How many pictures of this kind the table has.
    size_t (*tableCount)(const GameController&);
    bool (*shows)(GameHarness&, int);
};

// GoogleTest finds this by the argument's namespace and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}

const PickerCase kPickers[] = {
    {"Background", "changeBgWindow", "Background", "Bg", "BackgroundClose",
     [](GameScene& g) -> AppearancePicker* { return g.gameManager->changeBackgroundWindow; },
     [](GameScene& g) -> const std::vector<pf::Node*>& {
         return g.gameManager->changeBackgroundWindow->Bg;
     },
     [](const GameController& gc) { return gc.background.size(); }, tableHasBackground},
    {"CardBack", "changeCardBgWindow", "CardBack", "CardBg", "CardBackClose",
     [](GameScene& g) -> AppearancePicker* { return g.gameManager->changeCardBg; },
     [](GameScene& g) -> const std::vector<pf::Node*>& {
         return g.gameManager->changeCardBg->CardBg;
     },
     [](const GameController& gc) { return gc.cardBack.size(); }, tableHasCardBack},
    {"CardFace", "changeCardTexture", "CardFace", "CardStyle", "CardFaceClose",
     [](GameScene& g) -> AppearancePicker* { return g.gameManager->changeCardTexture; },
     [](GameScene& g) -> const std::vector<pf::Node*>& {
         return g.gameManager->changeCardTexture->CardBg;
     },
     [](const GameController& gc) { return gc.Sc.front().Cards.size(); }, tableHasFaceStyle},
};

class Pickers : public ::testing::TestWithParam<PickerCase> {
  protected:
    void SetUp() override {
        // A game with cards face down, face up and in the stock.
        h.dealDeck(play::scriptedRunDeck());
    }
    AppearancePicker& w() { return *GetParam().window(h.game()); }
    const std::vector<pf::Node*>& options() { return GetParam().options(h.game()); }
    // Leaves the settings panel open under the picker. An ASSERT in here returns from this helper
    // only, so the test body carries on after a failure.
    void open() {
        settings::open(h);
        ASSERT_TRUE(settings::press(h, GetParam().entry));
        h.advance(0.6f);
        ASSERT_TRUE(w().node().activeSelf());
    }
    // Closes the picker alone. The settings panel stays open, so the entry can be pressed again
    // without another settings::open().
    void close() {
        ASSERT_TRUE(h.pressButton(GetParam().closeButton));
        h.advance(0.3f);
        ASSERT_FALSE(w().node().activeSelf());
    }
    GameHarness h;
};

TEST_P(Pickers, OptionsMatchTheTablesPicturesAndTheMarkerStartsOnTheFirst) {
    const size_t count = GetParam().tableCount(*h.game().gameController);
    // The choice test below picks number 2, which needs at least three pictures.
    EXPECT_GE(count, 3u);
    EXPECT_EQ(options().size(), count);
    open();
    EXPECT_EQ(w().Selected->parent(), options()[0]);
    EXPECT_TRUE(settings::inView(*w().bgScroll, *options()[0]));
    EXPECT_FLOAT_EQ(w().bgScroll->verticalNormalizedPosition(), 1.f);
}

TEST_P(Pickers, AChoiceShowsOnTheTableAtOnceIsStoredAndKeepsThePickerOpen) {
    const PickerCase& c = GetParam();
    open();
    const int n = 2;
    // Choice 2 must not be showing yet, or the checks after the press would prove nothing.
    ASSERT_FALSE(c.shows(h, n));
    // Counted after open(), so that clicks made on the way in are not charged to the choice.
    const int clicks = steps::oneShots(h, "click");
    // The second round presses the option that is already chosen: it must stay chosen and not
    // switch off or close the picker.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(settings::press(h, *w().bgScroll, c.prefix + std::to_string(n)));
        EXPECT_TRUE(c.shows(h, n));
        EXPECT_EQ(h.prefs().getInt(c.key), n);
        EXPECT_EQ(w().Selected->parent(), options()[size_t(n)]);
        EXPECT_TRUE(w().node().activeSelf());
    }
    EXPECT_EQ(steps::oneShots(h, "click"), clicks);
    // The table keeps the choice after the picker and the settings close.
    close();
    ASSERT_TRUE(h.pressButton("SettingsClose"));
    h.advance(0.3f);
    EXPECT_TRUE(c.shows(h, n));
}

TEST_P(Pickers, OpeningMarksTheStoredChoiceAndScrollsItIntoView) {
    const PickerCase& c = GetParam();
    const int last = static_cast<int>(options().size()) - 1;
    // An unknown stored number marks the first option.
    const struct {
        // The order matters. 99 follows 1, so a marker merely left where it was would sit on
        // option 1 and fail, while the right answer is option 0.
        int stored;
        int marked;
    } cases[] = {{last, last}, {1, 1}, {99, 0}, {0, 0}};
    settings::open(h);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        h.prefs().setInt(c.key, k.stored);
        ASSERT_TRUE(settings::press(h, c.entry));
        h.advance(0.6f);
        pf::Node* option = options()[size_t(k.marked)];
        EXPECT_EQ(w().Selected->parent(), option);
        // The parent alone does not show where the marker is drawn, since it can change parent
        // first and glide after. The position proves that it has arrived.
        EXPECT_NEAR(w().Selected->position().y, option->position().y, 0.5f);
        EXPECT_TRUE(settings::inView(*w().bgScroll, *option));
        close();
    }
}

// In a window of either shape (the table's pictures take its shape) no option's picture runs
// under its name or under the marker's wash.
TEST_P(Pickers, PicturesLeaveTheNameAndTheMarkersWashClearInEitherShape) {
    // Each shape gets a fresh harness, because the window's size is fixed by the options it is
    // built with.
    for (const pf::Vec2 screen : {pf::Vec2{1080.f, 1920.f}, pf::Vec2{1920.f, 1080.f}}) {
        SCOPED_TRACE(screen.x);
        GameHarness g({.width = int(screen.x), .height = int(screen.y)});
        const pf::Node* wash = GetParam().window(g.game())->Selected->find("Wash");
        ASSERT_NE(wash, nullptr);
        for (pf::Node* option : GetParam().options(g.game())) {
            const float name = option->find("Caption")->worldRect().x;
            for (const pf::Node* c : option->children()) {
                if (c->name() != "Picture") continue;
                const pf::Rect pic = c->worldRect();
                EXPECT_LE(pic.x + pic.w, name) << option->name();
                // The marker sits on one option at a time, so the edges are compared as offsets
                // from their own parents. With an option at x 100 and a picture from 110 to 310,
                // the offset is 210, and the wash may start no nearer than 210 from its parent's
                // left edge.
                EXPECT_LE(pic.x + pic.w - option->worldRect().x,
                          wash->worldRect().x - wash->parent()->worldRect().x)
                    << option->name();
            }
        }
    }
}

// The name becomes the last part of the test's name, where GoogleTest accepts letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(All, Pickers, ::testing::ValuesIn(kPickers),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from background 1 and not 0, so that ignoring a bad number can be told from falling back
// to the first picture. The bad numbers lie just below the range, just past its end and further
// out.
TEST(BackgroundPicker, IgnoresANumberThatNamesNoBackground) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    ChangeBackgroundWindow* w = h.game().gameManager->changeBackgroundWindow;
    settings::open(h);
    ASSERT_TRUE(settings::press(h, "changeBgWindow"));
    h.advance(0.6f);
    w->SetBg(1);
    const int count = static_cast<int>(w->Bg.size());
    for (const int bad : {-1, count, count + 5}) {
        w->SetBg(bad);
        EXPECT_EQ(h.prefs().getInt("Bg"), 1);
        EXPECT_TRUE(tableHasBackground(h, 1));
        EXPECT_EQ(w->Selected->parent(), w->Bg[1]);
    }
}

TEST(CardFacePicker, MarkerGlidesToTheNewChoiceAlongItsColumn) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    ChangeCardTexture* w = h.game().gameManager->changeCardTexture;
    settings::open(h);
    ASSERT_TRUE(settings::press(h, "changeCardTexture"));
    h.advance(0.6f);
    // Scrolling moves the marker along with the content, so this comes before startY is read. What
    // changes afterwards is then the glide alone.
    settings::reveal(h, *w->bgScroll, *w->CardBg[2]);
    const float startY = w->Selected->position().y;
    ASSERT_TRUE(h.pressButton("CardFace2"));
    EXPECT_EQ(w->Selected->parent(), w->CardBg[2]);
    h.advance(0.1f);
    const float target = w->CardBg[2]->position().y;
    const float midway = w->Selected->position().y;
    // Two bounds catch the marker in flight: more than one unit short of the target, yet nearer to
    // it than at the start. A jump fails the first and a marker that has not moved fails the
    // second.
    EXPECT_GT(std::abs(midway - target), 1.f) << "still on its way";
    EXPECT_LT(std::abs(midway - target), std::abs(startY - target));
    h.advance(0.25f);
    // A local position of zero means the marker rests on its new parent's own position, 0.35
    // seconds after the press.
    EXPECT_FLOAT_EQ(w->Selected->localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(w->Selected->localPosition().x, 0.f);
}

}  // namespace
}  // namespace tf
