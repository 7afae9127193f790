#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "model/deal_grader.h"
#include "model/deal_grades.h"
#include "model/deck.h"
#include "model/position.h"
#include "shell/new_game_window.h"
#include "state/recovery_journal.h"
#include "state/save_system.h"
#include "state/saved_deal_number.h"
#include "table/deal_deck.h"
#include "tests/app/deals/deal_steps.h"
#include "tests/support/scene_position.h"

namespace tf {
namespace {

using namespace play;
using namespace deals;

std::vector<std::pair<std::string, int>> identities(const std::vector<CardInfo>& deck) {
    std::vector<std::pair<std::string, int>> out;
    for (const CardInfo& c : deck) out.emplace_back(c.cardType, c.cardNumb);
    return out;
}

std::string dealLine(GameHarness& h) {
    return text(h.game().newGameWindow->dealNumberTxt);
}

// The same number and level deal the same table on another run, and it is the model's deal
// of that number; the number next to it deals another.
TEST(DealNumbers, ADealChosenByNumberIsTheSameDealOnASecondRun) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int64_t number = 1234567 + level;
        std::vector<std::vector<LaidCard>> laid[2];
        std::vector<std::pair<std::string, int>> decks[2];
        for (int run = 0; run < 2; ++run) {
            GameHarness h;
            h.prefs().setInt("Level", level);
            dealByNumber(h, number);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(table(h).deckNumber, number);
            laid[run] = tableView(h);
            decks[run] = identities(table(h).cardsInfo);
            EXPECT_TRUE(ScenePosition::of(table(h)) ==
                        model::Position::opening(*model::Deck::forDeal(number, level)));
        }
        expectSameTable(laid[0], laid[1]);
        EXPECT_EQ(decks[0], decks[1]);
        EXPECT_NE(identities(DealDeck::cards(number + 1, level)), decks[0]);
    }
}

// The windows that name a deal's grade find it graded already, off the frame, as the deal was
// dealt: at every level, with mixed suits or not, and for a replay of a deal.
TEST(DealNumbers, ADealIsGradedAheadOfTheWindowsThatNameItsGrade) {
    struct Case {
        int level;
        bool mixed;
        const char* button;
    };
    for (const Case c : {Case{1, false, "RandomShuffle"}, Case{2, true, "RandomShuffle"},
                         Case{3, false, "RandomShuffle"}, Case{3, false, "Replay"}}) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << (c.mixed ? " mixed " : " ") << c.button);
        GameHarness h;
        h.prefs().setInt("Level", c.level);
        h.prefs().setInt("MixedSuit", c.mixed ? 1 : 0);
        startThroughWindow(h, "RandomShuffle");
        if (std::string_view(c.button) == "Replay") {
            // The window has just named the grade; forgotten since, only the replay's own
            // deal can bring it back.
            openNewGameWindow(h);
            model::DealGrades::shared().wait();
            for (int64_t n = 1; n <= int64_t(model::DealGrades::kRemembered); ++n)
                model::DealGrades::shared().of(n, 1, true);
            ASSERT_TRUE(h.pressButton("Replay"));
            h.advance(2.5f);
        }
        const int64_t number = table(h).deckNumber;
        ASSERT_TRUE(model::Deck::validNumber(number));
        model::DealGrades::shared().wait();
        const std::optional<model::DealGrader::Result> ready =
            model::DealGrades::shared().find(number, c.level, c.mixed);
        ASSERT_TRUE(ready);
        EXPECT_EQ(" \u00B7 " + std::string(model::DealGrader::name(ready->grade)),
                  gradeSuffix(number, c.level, c.mixed));
    }
}

// Replay deals the same number again; the new-game window names it. A deck that no number
// deals has none.
TEST(DealNumbers, ReplayKeepsTheNumberAndTheWindowShowsIt) {
    GameHarness h;
    h.prefs().setInt("Level", 2);
    startThroughWindow(h, "RandomShuffle");
    const int64_t number = table(h).deckNumber;
    ASSERT_TRUE(model::Deck::validNumber(number));
    const auto deck = identities(table(h).cardsInfo);
    EXPECT_EQ(deck, identities(DealDeck::cards(number, 2)));
    dealStock(h);
    startThroughWindow(h, "Replay");
    EXPECT_EQ(table(h).deckNumber, number);
    EXPECT_EQ(identities(table(h).cardsInfo), deck);
    EXPECT_EQ(table(h).deal_num(), 54);
    openNewGameWindow(h);
    EXPECT_EQ(dealLine(h),
              "Deal " + std::to_string(number) + " \u00B7 Two Suits" + gradeSuffix(number, 2));
    ASSERT_TRUE(h.pressButton("CloseBtn"));
    h.advance(0.5f);

    h.dealDeck(spadeDeck(kWinningDeal));
    EXPECT_EQ(table(h).deckNumber, 0);
    openNewGameWindow(h);
    EXPECT_EQ(dealLine(h), "One Suit");
}

// The number is kept beside the saved game, and believed only for the deck it deals: a record
// of other games, a damaged one, or none (an older saved game) leaves it unknown. A game that
// ended in a crash comes back from the recovery journal with its number too.
TEST(DealNumbers, TheNumberComesBackWithTheSavedGame) {
    struct Case {
        const char* name;
        const char* record;  // nullptr: as the game wrote it; "": no record at all
        bool crash;          // left without a pause or a quit, after a deal
        bool known;
    };
    const Case cases[] = {
        {"as written", nullptr, false, true},
        {"after a crash", nullptr, true, true},
        {"other games'", "{\"deals\": [778, 12]}", false, false},
        {"damaged", "{\"deals\": [777", false, false},
        {"none", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder dir;
        {
            GameHarness h(dir.options());
            h.prefs().setInt("Level", 2);
            dealByNumber(h, 777);
            ASSERT_FALSE(HasFatalFailure());
            dealStock(h);
            if (!c.crash) h.goToBackground();
            h.step();
            h.game().recovery->flush();
        }
        const auto record = dir.path() / "SaveDeal.json";
        ASSERT_TRUE(std::filesystem::exists(record));
        if (c.record && *c.record) std::ofstream(record) << c.record;
        if (c.record && !*c.record) std::filesystem::remove(record);
        GameHarness h(dir.options());
        startThroughWindow(h, "LoadLastSavedGame");
        ASSERT_EQ(table(h).deal_num(), 64) << "the saved game was not resumed";
        EXPECT_EQ(table(h).deckNumber, c.known ? 777 : 0);
        openNewGameWindow(h);
        EXPECT_EQ(dealLine(h),
                  c.known ? "Deal 777 \u00B7 Two Suits" + gradeSuffix(777, 2) : "Two Suits");
    }
}

// The record keeps the last few games' numbers, so that the saved game finds its own whichever
// game came after it.
TEST(DealNumbers, TheRecordKeepsTheLastFewNumbers) {
    EXPECT_EQ(SavedDealNumber::withFirst(5, {7, 5, 9, 11, 13}),
              (std::vector<int64_t>{5, 7, 9, 11}));
    EXPECT_EQ(SavedDealNumber::fromJson(SavedDealNumber::toJson({3, 0, 2147483648, 4})),
              (std::vector<int64_t>{3, 4}));
    for (const char* text : {"", "[]", "{\"deals\": 3}", "{\"deals\": [\"3\"]}"})
        EXPECT_TRUE(SavedDealNumber::fromJson(text).empty()) << text;
}

// What the pad answers to an entry that is no deal number; the window stays and nothing is
// dealt until the entry is one.
TEST(DealNumbers, ABadEntryIsToldWhatIsWrong) {
    struct Case {
        const char* keys;
        const char* error;
        const char* shown;  // the entry the pad shows
    };
    const Case cases[] = {
        {"", DealNumberWindow::kEmpty, ""},
        {"0", DealNumberWindow::kZero, "0"},
        {"000", DealNumberWindow::kZero, "0"},
        {"2147483648", DealNumberWindow::kTooLarge, "2147483648"},
        {"99999999999", DealNumberWindow::kTooLarge, "9999999999"},
    };
    GameHarness h;
    startThroughWindow(h, "RandomShuffle");
    const auto before = identities(table(h).cardsInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys '") + c.keys + "'");
        openPad(h);
        ASSERT_FALSE(HasFatalFailure());
        typeOnPad(h, c.keys);
        h.advance(0.3f);
        EXPECT_EQ(text(pad(h).errorTxt), c.error);
        EXPECT_EQ(pad(h).entry(), c.shown);
        EXPECT_TRUE(pad(h).node().activeSelf());
        EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
        EXPECT_EQ(identities(table(h).cardsInfo), before);
        ASSERT_TRUE(h.pressButton("DealNumberClose"));
        h.advance(0.4f);
        ASSERT_TRUE(h.pressButton("CloseBtn"));
        h.advance(0.5f);
    }
    // Corrected: the error goes as a key is pressed, and the largest number deals.
    openPad(h);
    typeOnPad(h, "21474836470", false);
    EXPECT_EQ(text(pad(h).errorTxt), DealNumberWindow::kTooLarge);
    EXPECT_EQ(pad(h).entry(), "2147483647");
    ASSERT_TRUE(h.pressButton("KeyErase"));
    EXPECT_EQ(text(pad(h).errorTxt), "");
    EXPECT_EQ(pad(h).entry(), "214748364");
    ASSERT_TRUE(h.pressButton("Key7"));
    ASSERT_TRUE(h.pressButton("KeyPlay"));
    h.advance(2.5f);
    EXPECT_EQ(table(h).deckNumber, 2147483647);
    EXPECT_FALSE(pad(h).node().activeSelf());
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
}

// Enter plays the number typed, as the pad's Play does; with nothing typed it says why not.
TEST(DealNumbers, EnterPlaysTheNumberTyped) {
    GameHarness h;
    startThroughWindow(h, "RandomShuffle");
    openPad(h);
    h.typeKey(pf::Key::Enter);
    h.advance(0.2f);
    EXPECT_TRUE(pad(h).node().activeSelf());
    EXPECT_EQ(text(pad(h).errorTxt), DealNumberWindow::kEmpty);
    typeOnPad(h, "42", false);
    h.typeKey(pf::Key::Enter);
    h.advance(2.5f);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).deckNumber, 42);
    EXPECT_FALSE(pad(h).node().activeSelf());
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
}

// Digits and Backspace typed on the keyboard work the pad's keys; under another window on top
// they do nothing, and with the pad closed they reach nothing.
TEST(DealNumbers, DigitsTypedOnTheKeyboardFillThePad) {
    GameHarness h;
    startThroughWindow(h, "RandomShuffle");
    for (pf::Key k : {pf::Key::Num1, pf::Key::Num2}) h.typeKey(k);
    openPad(h);
    EXPECT_EQ(pad(h).entry(), "") << "typed before the pad opened";
    for (pf::Key k :
         {pf::Key::Num4, pf::Key::Num2, pf::Key::Num7, pf::Key::Backspace, pf::Key::Num0})
        h.typeKey(k);
    EXPECT_EQ(pad(h).entry(), "420");
    h.typeKey(pf::Key::Enter);
    h.advance(2.5f);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(table(h).deckNumber, 420);
}

// The back key closes the pad and leaves the new-game window under it open.
TEST(DealNumbers, TheBackKeyClosesThePadFirst) {
    GameHarness h;
    startThroughWindow(h, "RandomShuffle");
    openPad(h);
    h.backKey();
    h.advance(0.4f);
    EXPECT_FALSE(pad(h).node().activeSelf());
    EXPECT_TRUE(h.game().newGameWindow->node().activeSelf());
    h.backKey();
    h.advance(0.4f);
    EXPECT_FALSE(h.game().newGameWindow->node().activeSelf());
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

using namespace play;
using namespace deals;

// The top bar's items as they show now, left to right.
std::vector<const pf::Node*> barItems(GameHarness& h) {
    std::vector<const pf::Node*> out;
    for (const pf::Node* n : {state(h).Score, state(h).Time, state(h).Deal, state(h).Moves}) {
        if (n && n->activeInHierarchy()) out.push_back(n);
    }
    return out;
}

// Inside the bar and the screen, apart from each other, and every label readable: whole in its
// item, at no less than two thirds of the score's size.
void expectReadableBar(GameHarness& h) {
    const std::vector<const pf::Node*> items = barItems(h);
    const pf::Rect bar = state(h).TopBar->worldRect();
    const float scoreFont = state(h).scoreTxt->renderedFontSize();
    for (size_t i = 0; i < items.size(); ++i) {
        const pf::Rect r = items[i]->worldRect();
        SCOPED_TRACE(items[i]->name());
        EXPECT_GE(r.x, bar.x);
        EXPECT_LE(r.x + r.w, bar.x + bar.w + 0.5f);
        EXPECT_GE(r.y, bar.y - 0.5f);
        EXPECT_LE(r.y + r.h, bar.y + bar.h + 0.5f);
        if (i > 0) {
            EXPECT_LT(items[i - 1]->worldRect().x + items[i - 1]->worldRect().w, r.x);
        }
        pf::Text* t = items[i]->child(0)->get<pf::Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->renderedFontSize(), scoreFont * 2.f / 3.f) << t->text();
        EXPECT_LE(t->preferredSize().x, items[i]->child(0)->rectSize().x + 0.5f) << t->text();
    }
}

// The deal's number stands in the top bar between the score and the moves, with the clock or
// without, at every shape of the window and after a turn to another.
TEST(DealNumbers, TheTopBarShowsTheDealReadablyAtEveryShape) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{800, 600},   {1366, 768}, {1920, 1080},
                          {1080, 1920}, {1900, 450}, {560, 1000}};
    for (const Size size : sizes) {
        for (bool clock : {false, true}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) +
                         (clock ? " with the clock" : ""));
            GameHarness h({.width = size.w, .height = size.h});
            h.prefs().setInt("TimeView", clock ? 1 : 0);
            state(h).setInfoView();
            dealByNumber(h, 2147483647);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(state(h).Deal->activeInHierarchy());
            EXPECT_EQ(state(h).dealTxt->text(), "Deal 2147483647");
            const std::vector<const pf::Node*> items = barItems(h);
            ASSERT_EQ(items.size(), clock ? 4u : 3u);
            EXPECT_EQ(items.front(), state(h).Score);
            EXPECT_EQ(items.back(), state(h).Moves);
            expectReadableBar(h);
            h.resize(size.h, size.w);
            expectReadableBar(h);
        }
    }
}

// A game whose number is not known (a deck laid by other means) shows none, and the next
// numbered deal shows its own.
TEST(DealNumbers, TheTopBarShowsNoNumberForADeckWithout) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    EXPECT_EQ(table(h).deckNumber, 0);
    EXPECT_FALSE(state(h).Deal->activeInHierarchy());
    ASSERT_EQ(barItems(h).size(), 2u);
    expectReadableBar(h);
    dealByNumber(h, 42);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(state(h).Deal->activeInHierarchy());
    EXPECT_EQ(state(h).dealTxt->text(), "Deal 42");
}

}  // namespace
}  // namespace tf
