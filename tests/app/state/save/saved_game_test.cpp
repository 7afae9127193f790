/*
 * Checks when the running game is written to Save.json, what the file holds, what a resumed game
 * gets back and which files are refused. Most resuming tests play in one GameHarness, close it at
 * the end of a scope and open another on the same folder, so state can pass only through the file.
 * The file is written by going to the background or quitting, and resumed with a button in the
 * new-game window that shows only when the file is accepted. The tests of refused files each make
 * one change to a good file or supply a text of their own, and expect a fresh deal with the file
 * untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assist/undo_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/new_game_window.h"
#include "shell/settings_manager.h"
#include "state/game_manager.h"
#include "state/save_system.h"
#include "state/timer.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using files::Json;

// Json is the ordered variant, so the keys come out in the order they stand in the file. Comparing
// two such lists therefore checks order as well as names.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Compares two undo stacks field by field. The sizes are asserted before any indexing; a failed
// assertion leaves this helper only, and the calling test goes on.
void expectSameUndo(const std::vector<UndoMove>& want, const std::vector<UndoMove>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("undo record " + std::to_string(i));
        const UndoMove& a = want[i];
        const UndoMove& b = got[i];
        EXPECT_EQ(a.isDeal, b.isDeal);
        ASSERT_EQ(a.Prr.size(), b.Prr.size());
        for (size_t k = 0; k < a.Prr.size(); ++k) {
            EXPECT_EQ(a.Prr[k].type, b.Prr[k].type);
            EXPECT_EQ(a.Prr[k].num, b.Prr[k].num);
        }
        EXPECT_EQ(a.closedIndex, b.closedIndex);
        EXPECT_EQ(a.memoryGroup, b.memoryGroup);
        EXPECT_EQ(a.dragListCount, b.dragListCount);
        EXPECT_EQ(a.hasOpen, b.hasOpen);
        EXPECT_EQ(a.hasComplete, b.hasComplete);
        EXPECT_EQ(a.completeType, b.completeType);
        EXPECT_EQ(a.isOpen, b.isOpen);
        EXPECT_EQ(a.getCompSuitArray, b.getCompSuitArray);
    }
}

// Order matters, because the stock is dealt by position in this list. Only suit and rank are
// compared.
bool sameDeck(const std::vector<CardInfo>& a, const std::vector<CardInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].cardType != b[i].cardType || a[i].cardNumb != b[i].cardNumb) return false;
    }
    return true;
}

// The list also holds pictures that are not showing, so the active ones are counted and not the
// entries.
int completedPicturesShown(GameHarness& h) {
    int n = 0;
    for (const pf::Node* p : h.game().saveSystem->completedPokerList) n += p->activeSelf() ? 1 : 0;
    return n;
}

// Reads whether the resume button is visible. Callers open the new-game window first, then ask.
bool resumeOffered(GameHarness& h) {
    return h.game().newGameWindow->loadSaveGameBtn->activeSelf();
}

// ---- when the file is written

TEST(SavedGameWriting, NothingIsWrittenBeforeTheFirstDealHasSettled) {
    // Tries to leave the app at two moments that must not produce a file: before any deal, and one
    // second into a deal whose cards are still in flight. Only after the deal has settled does
    // leaving write one.
    GameHarness h;
    h.goToBackground();
    h.comeBack();
    EXPECT_FALSE(files::readSave(h.dataDir()));
    h.newGame(false);
    h.advance(1.f);  // cards still flying
    h.goToBackground();
    h.comeBack();
    h.quitApp();
    EXPECT_FALSE(files::readSave(h.dataDir()));
    // Brings the time since the new game to 2.5 seconds. The assertion below confirms that the
    // game counts as started, which is the state in which leaving must write the file.
    h.advance(1.5f);
    ASSERT_TRUE(h.game().gameManager->GameStarted);
    h.goToBackground();
    EXPECT_TRUE(files::readSave(h.dataDir()));
}

TEST(SavedGameWriting, GoingToTheBackgroundOrQuittingWritesTheGame) {
    struct Case {
        const char* name;
        // A pointer to the harness method that leaves the app, so both ways out run through the
        // same steps and must give the same file contents.
        void (GameHarness::*leave)();
    };
    for (const Case& c :
         {Case{"background", &GameHarness::goToBackground}, Case{"quit", &GameHarness::quitApp}}) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.dealDeck(play::scriptedRunDeck());
        play::moveTopAndWait(h, 1, 0);
        (h.*c.leave)();
        const auto text = files::readSave(h.dataDir());
        ASSERT_TRUE(text);
        const Json j = Json::parse(*text);
        // A deal lays six cards in each of the first four columns and five in the others. Moving
        // one card from column 1 to column 0 turns 6,6 into 7,5.
        EXPECT_EQ(j["groupPokersCount"], Json::parse("[7,5,6,6,5,5,5,5,5,5]"));
        EXPECT_EQ(j["Moveslist"].back(), 1);
        // A game starts at 500 points and a move costs one, so one move leaves 499 as the last
        // entry.
        EXPECT_EQ(j["Scorelist"].back(), 499);
    }
}

// Fixes the file format: names, order and values. The script plays twelve moves and one stock deal
// and completes one run, which accounts for the numbers expected below.
TEST(SavedGameWriting, FileHoldsEveryFieldByNameInOrder) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    play::playRunScript(h);
    GameController* gc = h.game().gameController;
    // The checks on the pile, its heights and its King need exactly one finished run, so the test
    // stops if the script did not produce it.
    ASSERT_EQ(gc->completedCount, 1);
    h.goToBackground();
    const auto text = files::readSave(h.dataDir());
    ASSERT_TRUE(text);
    const Json j = Json::parse(*text);

    const std::vector<std::string> root = {
        "dealNumber", "cardsInfo",      "groupPokersCount",  "ListOfSavedGroupPokers",
        "Scorelist",  "Moveslist",      "backArrCount",      "deal_limit_num",
        "UndoArr",    "CompletedCount", "DealsCount",        "Ypos",
        "UndoMoves",  "GamesIsSaved",   "completeBigK_array"};
    EXPECT_EQ(keysOf(j), root);
    const std::vector<std::string> cardKeys = {
        "cardRow", "cardColumn",  "cardName", "cardType",  "cardNumb",       "gIndex",
        "isDown",  "isCharacter", "isOpen",   "scaleType", "localPositionY", "localPositionZ"};
    const std::vector<std::string> moveKeys = {
        "isDeal",  "Prr",         "closedIndex",  "memoryGroup", "dragListCount",
        "hasOpen", "hasComplete", "completeType", "isOpen",      "getCompSuitArray"};
    EXPECT_EQ(keysOf(j["cardsInfo"][0]),
              (std::vector<std::string>{"cardType", "cardNumb", "isUsed"}));
    EXPECT_EQ(keysOf(j["ListOfSavedGroupPokers"][0]),
              (std::vector<std::string>{"ListOfSavedPokers"}));
    EXPECT_EQ(keysOf(j["ListOfSavedGroupPokers"][1]["ListOfSavedPokers"][0]), cardKeys);
    ASSERT_EQ(j["completeBigK_array"].size(), 1u);
    EXPECT_EQ(keysOf(j["completeBigK_array"][0]), cardKeys);
    // Moves and deals share one record shape. A deal also carries the fields that mean nothing for
    // it, for example a null completeType.
    for (const Json& m : j["UndoMoves"]) EXPECT_EQ(keysOf(m), moveKeys);

    // The values.
    EXPECT_EQ(j["dealNumber"], 64);
    // The whole deck is saved, cards already dealt included. The deal number 64 is a position in
    // it: 54 cards were laid out at the start and one stock deal took the next ten.
    ASSERT_EQ(j["cardsInfo"].size(), 104u);
    for (size_t i = 0; i < 104; ++i) {
        EXPECT_EQ(j["cardsInfo"][i]["cardType"], gc->cardsInfo[i].cardType);
        EXPECT_EQ(j["cardsInfo"][i]["cardNumb"], gc->cardsInfo[i].cardNumb);
    }
    for (int c = 0; c < 10; ++c) {
        const auto& list = j["ListOfSavedGroupPokers"][size_t(c)]["ListOfSavedPokers"];
        EXPECT_EQ(j["groupPokersCount"][size_t(c)], h.column(c)->pokerArr.size());
        ASSERT_EQ(list.size(), h.column(c)->pokerArr.size());
        for (size_t k = 0; k < list.size(); ++k) {
            const Poker* p = h.column(c)->pokerArr[k];
            const Json& s = list[k];
            SCOPED_TRACE("column " + std::to_string(c) + " card " + std::to_string(k));
            // The two names are easily mixed up: cardRow holds the number of the column, and
            // cardColumn the card's place within it, counted from the deepest card.
            EXPECT_EQ(s["cardRow"], c);
            EXPECT_EQ(s["cardColumn"], k);
            EXPECT_EQ(s["cardName"], p->node().name());
            EXPECT_EQ(s["cardType"], p->_type);
            EXPECT_EQ(s["cardNumb"], p->num);
            EXPECT_EQ(s["gIndex"], p->g_index);
            EXPECT_EQ(s["isOpen"], p->isOpen);
            EXPECT_EQ(s["scaleType"], p->scaleType);
            // Positions are saved relative to the column, not to the screen.
            EXPECT_FLOAT_EQ(s["localPositionY"].get<float>(), p->node().localPosition().y);
            EXPECT_FLOAT_EQ(s["localPositionZ"].get<float>(), p->node().localPosition().z);
        }
    }
    // Cards that never turned over carry an empty face request.
    EXPECT_EQ(j["ListOfSavedGroupPokers"][5]["ListOfSavedPokers"][0]["scaleType"], "");
    EXPECT_EQ(j["Scorelist"], Json(h.game().gameManager->Scorelist));
    EXPECT_EQ(j["Moveslist"], Json(h.game().gameManager->Moveslist));
    EXPECT_EQ(j["backArrCount"], 0);
    // Four of the five stock deals are left after one. Fifty cards remain in the stock at the
    // start, ten for each deal.
    EXPECT_EQ(j["deal_limit_num"], 4);
    // UndoArr is a count and must agree with the length of UndoMoves: twelve moves and one deal
    // make 13.
    EXPECT_EQ(j["UndoArr"], 13);
    EXPECT_EQ(j["UndoMoves"].size(), 13u);
    EXPECT_EQ(j["CompletedCount"], 1);
    EXPECT_EQ(j["DealsCount"], play::stockShown(h));
    EXPECT_EQ(j["DealsCount"], 4);
    // The pile keeps one height for each finished run, matching the single King in
    // completeBigK_array.
    ASSERT_EQ(j["Ypos"].size(), 1u);
    EXPECT_FLOAT_EQ(j["Ypos"][0].get<float>(), h.game().saveSystem->Ypos[0]);
    EXPECT_EQ(j["GamesIsSaved"], true);
    EXPECT_EQ(j["completeBigK_array"][0]["cardNumb"], 13);
    EXPECT_EQ(j["completeBigK_array"][0]["cardType"], "Spade");

    // The deal record holds the ten dealt cards and nothing else; the completing move knows
    // what it did.
    const Json& deal = j["UndoMoves"][3];
    // Three moves come before the deal in the script, so its record has index 3.
    EXPECT_EQ(deal["isDeal"], true);
    ASSERT_EQ(deal["Prr"].size(), 10u);
    EXPECT_EQ(keysOf(deal["Prr"][0]), (std::vector<std::string>{"type", "num"}));
    for (size_t c = 0; c < 10; ++c) {
        // Column c received deck card 54 + c, the first ten cards after the opening layout.
        EXPECT_EQ(deal["Prr"][c]["type"], gc->cardsInfo[54 + c].cardType);
        EXPECT_EQ(deal["Prr"][c]["num"], gc->cardsInfo[54 + c].cardNumb);
    }
    EXPECT_TRUE(deal["completeType"].is_null());
    const Json& completing = j["UndoMoves"][11];
    EXPECT_EQ(completing["isDeal"], false);
    EXPECT_EQ(completing["closedIndex"], 0);
    // The Ace that completes the run goes from column 8 to column 0: memoryGroup names the column
    // it left and closedIndex the one it reached.
    EXPECT_EQ(completing["memoryGroup"], 8);
    EXPECT_EQ(completing["dragListCount"], 1);
    EXPECT_EQ(completing["hasComplete"], true);
    EXPECT_EQ(completing["isOpen"], true);
    EXPECT_EQ(completing["completeType"], "Spade");
    // An empty list is written as [] and not as null.
    EXPECT_EQ(completing["getCompSuitArray"], Json::array());
}

// Uses a hard link to tell replacing from rewriting. The link keeps naming the first file's data,
// so after the second save it must still show the first text while Save.json shows the new one.
TEST(SavedGameWriting, ReplacesTheFileWholeAndComingBackWritesNothing) {
    GameHarness h;
    h.dealDeck(play::scriptedRunDeck());
    h.goToBackground();
    const auto first = files::readSave(h.dataDir());
    ASSERT_TRUE(first);
    const auto file = files::savePath(h.dataDir());
    const auto link = h.dataDir() / "Save.before.json";
    // A file rewritten in place would change under the second name too.
    std::filesystem::create_hard_link(file, link);
    // The word struct is required here, because the function stat hides the type of the same name.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    h.comeBack();
    struct stat afterComingBack {};
    ASSERT_EQ(stat(file.c_str(), &afterComingBack), 0);
    // A new file moved into place would have another inode number, so an unchanged number shows
    // that coming back did not replace the file.
    EXPECT_EQ(afterComingBack.st_ino, before.st_ino);

    play::moveTopAndWait(h, 1, 0);
    h.goToBackground();
    const auto second = files::readSave(h.dataDir());
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    std::ifstream old(link);
    std::stringstream oldText;
    oldText << old.rdbuf();
    EXPECT_EQ(oldText.str(), *first);
    // No temporary file is left beside it.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
        names.insert(e.path().filename());
    // The preferences share this folder and are no concern of this test. Erasing a name that is
    // not in the set does nothing, so it does not matter whether that file exists.
    names.erase("prefs.json");
    EXPECT_EQ(names, (std::set<std::string>{"Save.json", "Save.before.json"}));
}

// ---- resuming

TEST(SavedGameRoundTrip, ResumesEveryCardTheStockTheRunsTheHistoriesAndTheUndoStack) {
    // Declared before both harnesses, so the folder outlives each of them and is removed last.
    files::TempDir dir;
    std::vector<std::vector<play::LaidCard>> opening, saved;
    std::vector<CardInfo> deck;
    std::vector<UndoMove> undo;
    std::vector<int> scores, moves;
    std::vector<float> ypos;
    std::vector<pf::Vec3> stock;
    int score = 0, moveCount = 0;
    {
        GameHarness h({.dataDir = dir.path()});
        h.dealDeck(play::scriptedRunDeck());
        // The table before the first move is kept as well, since the end of the test undoes
        // everything and must arrive back here.
        opening = play::tableView(h);
        play::playRunScript(h);
        GameController* gc = h.game().gameController;
        GameManager* gm = h.game().gameManager;
        ASSERT_EQ(gc->completedCount, 1);
        ASSERT_EQ(h.column(0)->pokerArr.size(), 6u);
        saved = play::tableView(h);
        // What follows is copied by value. The first game is destroyed at the end of this scope,
        // so pointers to its cards or lists would be left dangling.
        deck = gc->cardsInfo;
        undo = h.game().undoManager->undoArr.all();
        scores = gm->Scorelist;
        moves = gm->Moveslist;
        score = gm->currentScore;
        moveCount = gm->currentMoves;
        ypos = h.game().saveSystem->Ypos;
        // Stock pictures are remembered by their place on the screen, as the cards themselves do
        // not outlive this game.
        for (const Poker* p : gc->backArr) stock.push_back(h.cardWorld(p));
        ASSERT_EQ(undo.size(), 13u);
        // Twelve moves cost a point each and the finished run earns 100: 500 - 12 + 100 = 588. The
        // stock deal costs nothing.
        ASSERT_EQ(score, 500 - 12 + 100);
        h.goToBackground();
    }

    GameHarness h({.dataDir = dir.path()});
    GameController* gc = h.game().gameController;
    GameManager* gm = h.game().gameManager;
    play::openNewGameWindow(h);
    ASSERT_TRUE(resumeOffered(h));
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    EXPECT_TRUE(gm->GameStarted);

    // The table is compared before anything is played on, so a difference here comes from saving
    // or loading alone.
    play::expectSameTable(saved, play::tableView(h));
    EXPECT_EQ(gc->deal_num(), 64);
    EXPECT_EQ(gc->deal_limit_num(), 4);
    EXPECT_EQ(play::stockShown(h), 4);
    ASSERT_EQ(gc->backArr.size(), stock.size());
    for (size_t i = 0; i < stock.size(); ++i) {
        const pf::Vec3 p = h.cardWorld(gc->backArr[i]);
        EXPECT_NEAR(p.x, stock[i].x, 1e-4f) << "stock picture " << i;
        EXPECT_NEAR(p.y, stock[i].y, 1e-4f) << "stock picture " << i;
    }
    EXPECT_TRUE(sameDeck(deck, gc->cardsInfo));
    EXPECT_EQ(gc->completedCount, 1);
    EXPECT_EQ(completedPicturesShown(h), 1);
    // The King that stands for the finished run has to be rebuilt too, because the undo of that
    // run further down brings it back from the pile.
    ASSERT_EQ(h.game().undoManager->completeBigK_array.size(), 1u);
    EXPECT_EQ(h.game().undoManager->completeBigK_array[0]->num, 13);
    EXPECT_EQ(h.game().saveSystem->Ypos, ypos);
    EXPECT_EQ(gm->Scorelist, scores);
    EXPECT_EQ(gm->Moveslist, moves);
    EXPECT_EQ(gm->currentScore, score);
    EXPECT_EQ(gm->currentMoves, moveCount);
    EXPECT_EQ(gm->scoreTxt->text(), "Score : " + std::to_string(score));
    // Twelve, although there are 13 undo records: the stock deal can be undone but is not counted
    // as a move.
    EXPECT_EQ(gm->movesTxt->text(), "Moves : 12");
    expectSameUndo(undo, h.game().undoManager->undoArr.all());

    // Undo takes back every move made before the save, the completed run and the deal included.
    for (size_t i = 0; i < undo.size(); ++i) {
        SCOPED_TRACE("undo " + std::to_string(i + 1));
        ASSERT_TRUE(h.pressButton("UndoBtn"));
        // Each undo must finish before the next press. The longest is the finished run, whose last
        // card lands about one second after the press.
        h.advance(1.3f);
        // Each press must remove exactly one record. With 13 at the start, 12 are left after the
        // first press and none after the last.
        ASSERT_EQ(h.game().undoManager->undoArr.size(), undo.size() - i - 1);
    }
    // Cards the undo re-made for the run carry no deal name or index of their own.
    auto back = play::tableView(h);
    for (auto& col : back) {
        for (auto& card : col) card.gIndex = 0;
    }
    // The index is cleared on both sides, or the remade cards would differ from the opening table
    // in that field alone.
    for (auto& col : opening) {
        for (auto& card : col) card.gIndex = 0;
    }
    play::expectSameTable(opening, back, false);
    EXPECT_EQ(gc->completedCount, 0);
    EXPECT_EQ(completedPicturesShown(h), 0);
    // Undoing the deal puts its ten cards back in the stock, so the deal number goes from 64 to 54
    // and the fifth stock picture shows again.
    EXPECT_EQ(gc->deal_num(), 54);
    EXPECT_EQ(play::stockShown(h), 5);
    // Taking back the run returns its 100 points, and each undone move returns its one: 588 - 100
    // + 12 = 500.
    EXPECT_EQ(gm->currentScore, 500);
    EXPECT_EQ(gm->currentMoves, 0);
}

// A resumed stock shows the same pictures as live play leaves: the upper ones.
TEST(SavedGameRoundTrip, TheStockShowsTheSamePicturesAsInLivePlay) {
    // Records for each stock picture whether it shows and how high it lies after two deals, then
    // compares the resumed stock picture by picture.
    files::TempDir dir;
    std::vector<bool> live;
    std::vector<float> liveY;
    {
        GameHarness h({.dataDir = dir.path()});
        h.dealDeck(play::scriptedRunDeck());
        play::dealStock(h);
        play::dealStock(h);
        for (const Poker* p : h.game().gameController->backArr) {
            live.push_back(p->node().activeSelf());
            liveY.push_back(p->node().position().y);
        }
        h.goToBackground();
    }
    // The list keeps all five pictures. Each deal hides one from the front, so after two deals
    // entries 0 and 1 are hidden.
    ASSERT_EQ(live, (std::vector<bool>{false, false, true, true, true}));
    GameHarness h({.dataDir = dir.path()});
    play::startThroughWindow(h, "LoadLastSavedGame");
    const auto& stock = h.game().gameController->backArr;
    ASSERT_EQ(stock.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stock[i]->node().activeSelf(), live[i]) << "picture " << i;
        EXPECT_NEAR(stock[i]->node().position().y, liveY[i], 1e-4f) << "picture " << i;
    }
    // The next deal takes the lowest shown picture away, as live play does.
    play::dealStock(h);
    // After the third deal entry 2 is hidden too, which shows that the resumed game goes on
    // counting from the right picture.
    EXPECT_FALSE(stock[2]->node().activeSelf());
    EXPECT_TRUE(stock[3]->node().activeSelf());
}

// Writing the game finishes the cards' own motions (here a stock deal) so the file is whole,
// and only those: a window opening at that moment goes on opening.
TEST(SavedGameWriting, FinishesTheCardsMotionsAndLeavesTheWindowsAlone) {
    files::TempDir dir;
    GameHarness h({.dataDir = dir.path()});
    h.dealDeck(play::scriptedRunDeck());
    // Taken before the deal, while this is still the last card of column 3. The dealt card comes
    // to rest 0.48 card scales below it.
    const Poker* under = h.column(3)->getLastPoker();
    const float dealtY =
        under->node().localPosition().y - 0.48f * h.game().gameController->card_scale;
    // A wait of zero leaves the ten cards in flight, so the deal and the opening window overlap
    // when the game is written.
    play::dealStock(h, 0.f);
    ASSERT_TRUE(h.pressButton("SettingsBtn"));
    ASSERT_FALSE(h.game().gameController->can_deal);
    const float alpha = h.game().settings->Popup->alpha();
    // The window must be partly open at this point; if it were fully open, the check after the
    // save could not tell a jump from a finished animation.
    ASSERT_LT(alpha, 1.f);
    h.goToBackground();
    EXPECT_LT(h.game().settings->Popup->alpha(), 1.f) << "the window's opening was jumped";
    EXPECT_TRUE(h.game().gameController->can_deal);
    const auto text = files::readSave(dir.path());
    ASSERT_TRUE(text);
    const Json j = Json::parse(*text);
    // The deal already counts in full although its cards had not landed, and the last card of
    // column 3 is saved face up at its resting place.
    EXPECT_EQ(j["dealNumber"], 64);
    const Json& last = j["ListOfSavedGroupPokers"][3]["ListOfSavedPokers"].back();
    EXPECT_TRUE(last["isOpen"].get<bool>());
    EXPECT_NEAR(last["localPositionY"].get<float>(), dealtY, 1e-4f);
    h.comeBack();
    // The window then finishes opening in its own time, so the save has not cancelled its motion
    // either.
    h.advance(0.5f);
    EXPECT_FLOAT_EQ(h.game().settings->Popup->alpha(), 1.f);
}

// Cards in the hand when the game is written go in the file where they lie in their column,
// not where they hang under the pointer; resumed, they sit there.
TEST(SavedGameWriting, CardsInTheHandAreWrittenInTheirColumn) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "background");
        files::TempDir dir;
        float restY = 0.f;
        {
            GameHarness h({.dataDir = dir.path()});
            h.dealDeck(play::scriptedRunDeck());
            Poker* queen = h.column(1)->getLastPoker();
            // The height is read before the card is picked up. It is the value the file must hold
            // and the resumed card must have.
            restY = queen->node().localPosition().y;
            const pf::Vec3 at = h.cardWorld(queen);
            h.pointerDown(at);
            // Holds the Queen two units below its place without releasing the pointer, so the game
            // is written in the middle of a drag.
            h.pointerMove(at + pf::Vec3{0.4f, -2.f, 0.f});
            ASSERT_TRUE(h.game().gameManager->isDrag);
            // Confirms the card is more than a unit from its place. With a tolerance of 0.0001
            // below, a file holding the dragged position would clearly fail.
            ASSERT_GT(std::abs(queen->node().localPosition().y - restY), 1.f);
            if (quit) {
                h.quitApp();
            } else {
                h.goToBackground();
            }
            const Json j = Json::parse(files::readSave(dir.path()).value_or("{}"));
            EXPECT_NEAR(j["ListOfSavedGroupPokers"][1]["ListOfSavedPokers"]
                            .back()["localPositionY"]
                            .get<float>(),
                        restY, 1e-4f);
        }
        GameHarness h({.dataDir = dir.path()});
        play::startThroughWindow(h, "LoadLastSavedGame");
        EXPECT_NEAR(h.column(1)->getLastPoker()->node().localPosition().y, restY, 1e-4f);
    }
}

// An undo of a completed run on its way, and a new game started over it (the same deal again
// or a new one): none of its cards lands on the new table, which holds its 104 cards, and the
// file written after it is a saved game.
TEST(SavedGameWriting, AnUndoOnItsWayEndsWithTheTableANewGameClears) {
    // Replay deals the same cards again and RandomShuffle a new deck. Both clear the table while
    // an undo still has a card in the air.
    for (const char* button : {"Replay", "RandomShuffle"}) {
        SCOPED_TRACE(button);
        files::TempDir dir;
        GameHarness h({.dataDir = dir.path()});
        h.dealDeck(play::scriptedRunDeck());
        play::playRunScriptUpToAce(h);
        play::moveTopAndWait(h, 8, 0, 1.2f);
        ASSERT_EQ(h.game().gameController->completedCount, 1);
        ASSERT_TRUE(h.pressButton("UndoBtn"));
        // The run is back in its column by 0.75 s; the dragged Ace then flies home until 1 s.
        h.advance(0.45f);
        ASSERT_TRUE(h.pressButton("NewGameBtn"));
        // This is 0.8 seconds after the undo was pressed (0.45 + 0.35): the run is already back in
        // its column and the Ace is still flying. Changing either wait, or the length of these
        // motions, may miss that gap.
        h.advance(0.35f);
        ASSERT_TRUE(h.game().undoManager->isUnDoing);
        ASSERT_TRUE(h.pressButton(button));
        // Long enough for the new deal to settle and for the old Ace to have landed, had its
        // flight gone on.
        h.advance(3.f);
        const GameController* gc = h.game().gameController;
        int onTable = 0;
        for (int c = 0; c < 10; ++c) onTable += static_cast<int>(h.column(c)->pokerArr.size());
        EXPECT_EQ(onTable, 54);
        // Table and stock must make up the full deck: 54 cards laid out and 104 - 54 = 50 in the
        // stock. A stray Ace from the old table would make it 105.
        EXPECT_EQ(onTable + (104 - gc->deal_num()), 104);
        EXPECT_FALSE(h.game().undoManager->isUnDoing);
        EXPECT_TRUE(h.game().undoManager->undoArr.empty());
        play::moveTopAndWait(h, 1, 0);
        h.goToBackground();
        EXPECT_TRUE(h.game().saveSystem->canLoadGame());
    }
}

// Saves at the moment a completed run leaves its column. The file must describe the state after
// the flight, with the run on the pile and the card beneath it turned up.
TEST(SavedGameRoundTrip, GameWrittenWhileARunFliesToThePileLoads) {
    files::TempDir dir;
    {
        GameHarness h({.dataDir = dir.path()});
        h.dealDeck(play::scriptedRunDeck());
        play::playRunScriptUpToAce(h);
        play::moveTopAndWait(h, 8, 0, 0.f);
        // The zero wait above leaves the run on its way; this assertion makes sure that the save
        // really falls within the flight.
        ASSERT_TRUE(h.game().gameController->isRemoving);
        h.goToBackground();
        ASSERT_TRUE(files::readSave(dir.path()));
    }
    GameHarness h({.dataDir = dir.path()});
    play::openNewGameWindow(h);
    ASSERT_TRUE(resumeOffered(h));
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    GameController* gc = h.game().gameController;
    EXPECT_EQ(gc->completedCount, 1);
    EXPECT_EQ(completedPicturesShown(h), 1);
    // Five cards stay once the run has gone, the last of them the 9 that the run had covered, now
    // face up.
    ASSERT_EQ(h.column(0)->pokerArr.size(), 5u);
    EXPECT_TRUE(h.column(0)->getLastPoker()->isOpen);
    EXPECT_EQ(h.column(0)->getLastPoker()->num, 9);
    // The run comes back out of the pile.
    ASSERT_TRUE(h.pressButton("UndoBtn"));
    h.advance(1.3f);
    EXPECT_EQ(gc->completedCount, 0);
    EXPECT_EQ(completedPicturesShown(h), 0);
    // The run returns without its Ace, which goes back to column 8: 5 + 12 = 17 cards, ending in
    // the 2.
    EXPECT_EQ(h.column(0)->pokerArr.size(), 17u);
    EXPECT_EQ(h.column(0)->getLastPoker()->num, 2);
    EXPECT_EQ(h.column(8)->getLastPoker()->num, 1);
    // The 9 was turned up only because the run left, so the undo must turn it down again.
    EXPECT_FALSE(h.column(0)->pokerArr[4]->isOpen);
}

// The 8 goes onto the 9, the 7 it uncovers onto the 8, and that last move is undone; the
// window goes to the background `frames` after the second move (0: once it has settled),
// with a press on the stock after the undo or not.
void writeUndoneSecondMove(const std::filesystem::path& dir, int frames, bool stock) {
    // Column 0 starts with six cards: the 8 on top at index 5 and the 7 just below it at index 4.
    // The first move uncovers the 7, and the second uncovers the card at index 3, which the undo
    // must cover and close again.
    GameHarness h({.dataDir = dir});
    h.dealDeck(DeckBuilder(1)
                   .top(0, kSpade, 8)
                   .top(1, kSpade, 9)
                   .put(DeckBuilder::positionInColumn(0, 1), kSpade, 7)
                   .build());
    // A fatal assertion inside a helper ends only that helper. This wrapper ends the present
    // function too, so later steps do not run on a wrong table.
    ASSERT_NO_FATAL_FAILURE(play::playTop(h, 0, 1));
    ASSERT_EQ(play::cardAt(h, 0, 4)->num, 7);
    ASSERT_FALSE(play::cardAt(h, 0, 3)->isOpen);
    if (frames == 0) {
        ASSERT_NO_FATAL_FAILURE(play::playTop(h, 0, 1));
    } else {
        // moveTop does not wait for the move to finish, so the number of frames decides how far
        // the motion has come when undo is pressed.
        play::moveTop(h, 0, 1);
        h.steps(frames);
    }
    ASSERT_NO_FATAL_FAILURE(play::pressUndo(h));
    if (stock) play::pressStock(h);
    h.goToBackground();
    ASSERT_TRUE(files::readSave(dir));
    // The file must also pass the game's own reading checks, which a table with a face-up card
    // beneath a face-down one would not.
    EXPECT_TRUE(h.game().saveSystem->readSave().has_value()) << "the game refuses its own file";
}

// Loads that game and checks the card under the 7 lies face down, and the first move's undo
// still takes the 8 back, turning the 7 down.
void expectUndoneSecondMoveLoads(const std::filesystem::path& dir) {
    // The file was saved after the second move's undo, so the record left is the first move's.
    // Undoing it must turn the 7 at index 4 down and put the 8 back on it at index 5.
    GameHarness h({.dataDir = dir});
    play::openNewGameWindow(h);
    ASSERT_TRUE(resumeOffered(h));
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    ASSERT_GE(h.column(0)->pokerArr.size(), 5u);
    EXPECT_FALSE(h.column(0)->pokerArr[3]->isOpen) << "the covered card comes back down";
    EXPECT_TRUE(h.column(0)->pokerArr[4]->isOpen);
    EXPECT_EQ(h.column(0)->pokerArr[4]->num, 7);
    ASSERT_NO_FATAL_FAILURE(play::pressUndo(h));
    h.advance(1.f);
    ASSERT_GE(h.column(0)->pokerArr.size(), 6u);
    EXPECT_FALSE(h.column(0)->pokerArr[4]->isOpen);
    EXPECT_EQ(h.column(0)->pokerArr[5]->num, 8);
}

// The window may go to the background while the card an undo covers again is still turning
// face down: the file holds it face down, and the game takes it back. Read face up, it would
// lie beneath the 7 the first move's undo turns down, a table no game can have.
TEST(SavedGameRoundTrip, GameWrittenWhileAnUndoTurnsACardBackLoads) {
    // The frame counts place the undo at different stages of the second move; 0 stands for a
    // settled move. Each is tried with and without the stock press, in a fresh folder, so no case
    // reads another's file.
    for (const int frames : {0, 3, 8, 11}) {
        for (const bool stock : {false, true}) {
            SCOPED_TRACE(::testing::Message() << frames << " frames after the second move"
                                              << (stock ? ", then the stock" : ""));
            files::TempDir dir;
            ASSERT_NO_FATAL_FAILURE(writeUndoneSecondMove(dir.path(), frames, stock));
            ASSERT_NO_FATAL_FAILURE(expectUndoneSecondMoveLoads(dir.path()));
        }
    }
}

// Files written so before hold that card open with a request to close: it comes back closed.
TEST(SavedGameLoading, ACardOpenAndAskedToCloseComesBackClosed) {
    files::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(writeUndoneSecondMove(dir.path(), 0, false));
    Json j = Json::parse(*files::readSave(dir.path()));
    Json& card = j["ListOfSavedGroupPokers"][0]["ListOfSavedPokers"][3];
    // Makes sure that the saved card carries the request to close. Setting isOpen to true by hand
    // then gives the contradictory pair this test is about.
    ASSERT_EQ(card["scaleType"], "close");
    card["isOpen"] = true;
    files::writeSave(dir.path(), j.dump());
    expectUndoneSecondMoveLoads(dir.path());
}

// Scores and moves are kept in lists that run on from one game to the next. The numbers on screen
// come from the last entries, so the resumed game shows 499 and 1.
TEST(SavedGameRoundTrip, EarlierGamesStayInTheHistoriesButOnlyTheLastEntriesShow) {
    files::TempDir dir;
    {
        GameHarness h({.dataDir = dir.path()});
        h.dealDeck(play::scriptedRunDeck());
        play::moveTopAndWait(h, 1, 0);
        play::moveTopAndWait(h, 2, 0);
        h.dealDeck(play::scriptedRunDeck());
        play::moveTopAndWait(h, 1, 0);
        h.goToBackground();
        // The count goes up with the first move of each game and not with every move: three moves
        // in two games give 2.
        EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 2);
    }
    GameHarness h({.dataDir = dir.path()});
    GameManager* gm = h.game().gameManager;
    play::startThroughWindow(h, "LoadLastSavedGame", 1.5f);
    // The first game adds 500, 499, 498 and the second adds 500, 499. The 500 in the middle marks
    // where the second began.
    EXPECT_EQ(gm->Scorelist, (std::vector<int>{500, 499, 498, 500, 499}));
    EXPECT_EQ(gm->Moveslist, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(gm->scoreTxt->text(), "Score : 499");
    EXPECT_EQ(gm->movesTxt->text(), "Moves : 1");
    // The first move of the resumed game counts it as played once more and starts the clock.
    EXPECT_FALSE(h.game().timer->timerOn);
    play::moveTopAndWait(h, 2, 0);
    EXPECT_EQ(h.prefs().getInt("GamesPlayed0"), 3);
    EXPECT_TRUE(h.game().timer->timerOn);
    EXPECT_EQ(gm->movesTxt->text(), "Moves : 2");
}

// Resumes in the same run of the app, so the clock still shows the time of the game before. It
// must stand still at that time until a move is made.
TEST(SavedGameRoundTrip, ResumingStopsTheClockUntilTheNextMove) {
    GameHarness h;
    Timer* timer = h.game().timer;
    h.dealDeck(play::scriptedRunDeck());
    play::moveTopAndWait(h, 1, 0);
    h.advance(5.f);
    h.goToBackground();
    h.comeBack();
    play::openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    EXPECT_FALSE(timer->timerOn);
    const std::string shown = timer->timerText->text();
    // The five seconds played must have left a visible time, or the check that it does not change
    // would prove little.
    EXPECT_NE(shown, "00:00");
    h.advance(3.f);
    EXPECT_EQ(timer->timerText->text(), shown);
    play::moveTopAndWait(h, 2, 0);
    EXPECT_TRUE(timer->timerOn);
    // The next move starts the clock from zero and not from the time shown, which was already past
    // five seconds.
    EXPECT_LT(timer->Currenttime, 0.5f);
}

// A game saved in a window of one size and resumed in one of another lies as that window's
// columns lay it, not at the places of the window it was saved in.
TEST(SavedGameLoading, AGameSavedAtOneWindowSizeLiesInTheLayoutOfAnother) {
    struct Sizes {
        int savedW, savedH, resumedW, resumedH;
    };
    // Covers both directions, from an upright window to a wide one and from wide to upright, since
    // the layout depends on the shape of the window as well as its size.
    for (const Sizes s : {Sizes{540, 960, 1280, 800}, Sizes{1920, 1080, 1080, 1920}}) {
        SCOPED_TRACE(std::to_string(s.savedW) + "x" + std::to_string(s.savedH) + " then " +
                     std::to_string(s.resumedW) + "x" + std::to_string(s.resumedH));
        files::TempDir dir;
        {
            GameHarness h({.width = s.savedW, .height = s.savedH, .dataDir = dir.path()});
            h.dealDeck(play::spadeDeck(play::kWinningDeal));
            // Plays some moves first, so that columns of different lengths with open and closed
            // cards are saved, not just the opening deal.
            for (int i = 0; i < 12; ++i) ASSERT_TRUE(play::playGreedyStep(h));
            h.quitApp();
        }
        GameHarness h({.width = s.resumedW, .height = s.resumedH, .dataDir = dir.path()});
        play::startThroughWindow(h, "LoadLastSavedGame", 1.5f);
        ASSERT_TRUE(play::settle(h));
        for (int c = 0; c < 10; ++c) {
            Group* g = h.column(c);
            std::vector<pf::Vec3> at;
            // The positions are copied before restore() lays the column out again. If loading
            // already used this window's layout, restore() has nothing to move and the two agree.
            for (const Poker* p : g->pokerArr) at.push_back(p->node().localPosition());
            g->restore();  // the column laid out for this window
            for (size_t i = 0; i < at.size(); ++i)
                EXPECT_TRUE(play::near(g->pokerArr[i]->node().localPosition(), at[i]))
                    << "column " << c << " card " << i;
        }
    }
}

// Loads a handmade game with eight empty columns, then saves it again to see that the empty
// columns survive both directions.
TEST(SavedGameLoading, EmptyColumnsAndUnturnedCardsComeBackAsSaved) {
    files::TempDir dir;
    Json j = files::lastRunGame();
    // The King lies face down and has never been turned.
    Json& king = j["ListOfSavedGroupPokers"][0]["ListOfSavedPokers"][0];
    king["isOpen"] = false;
    // An empty scaleType is what a card that has never been turned carries in a saved file. It
    // comes back as "close", and the next save writes it that way.
    king["scaleType"] = "";
    files::writeSave(dir.path(), j.dump());

    GameHarness h({.dataDir = dir.path()});
    play::startThroughWindow(h, "LoadLastSavedGame", 1.5f);
    ASSERT_TRUE(h.game().gameManager->GameStarted);
    for (int c = 2; c < 10; ++c) EXPECT_TRUE(h.column(c)->pokerArr.empty()) << "column " << c;
    ASSERT_EQ(h.column(0)->pokerArr.size(), 12u);
    const Poker* k = h.column(0)->pokerArr[0];
    EXPECT_FALSE(k->isOpen);
    EXPECT_EQ(k->scaleType, "close");
    EXPECT_TRUE(h.column(0)->pokerArr[1]->isOpen);
    EXPECT_EQ(h.game().gameController->completedCount, 7);
    EXPECT_EQ(completedPicturesShown(h), 7);

    h.goToBackground();
    const Json again = Json::parse(*files::readSave(dir.path()));
    for (size_t c = 2; c < 10; ++c) {
        // An empty column is written as a count of 0 with an empty list. It is not left out, so
        // there are always ten entries and their index stays the column number.
        EXPECT_EQ(again["groupPokersCount"][c], 0);
        EXPECT_EQ(again["ListOfSavedGroupPokers"][c], Json::parse(R"({"ListOfSavedPokers": []})"));
    }
    EXPECT_EQ(again["ListOfSavedGroupPokers"][0]["ListOfSavedPokers"][0]["scaleType"], "close");
}

// ---- files that hold no game

// A game the game wrote itself: three moves, a deal, one more move.
const std::string& goodFile() {
    // Played once, on the first call, and kept for the rest of the program, as playing a game for
    // every bad file would be slow. Callers parse it into a value of their own, so their edits do
    // not reach it.
    static const std::string text = [] {
        GameHarness h;
        h.dealDeck(play::scriptedRunDeck());
        play::playRunScriptUpToDeal(h);
        play::moveTopAndWait(h, 1, 0);
        h.goToBackground();
        return files::readSave(h.dataDir()).value_or("");
    }();
    return text;
}

// One way to spoil a saved game. Each row gets a freshly parsed good file, so the rows do not
// affect one another.
struct BadFile {
    const char* name;
    // Turns the good file into the bad one; returns the text (nullopt: no file at all).
    std::function<std::optional<std::string>(Json&)> make;
};

// Ignores the good file and gives back a fixed text. Only the pointer is captured, so pass a
// string literal, which lives as long as the program.
auto rawText(const char* t) {
    return [t](Json&) -> std::optional<std::string> { return std::string(t); };
}

// Wraps a change to the parsed file: f alters it in place and the result is turned back into text.
// Rows built with this are valid JSON and wrong only in their content.
template <class F>
auto edit(F f) {
    return [f](Json& j) -> std::optional<std::string> {
        f(j);
        return j.dump();
    };
}

// Returns a reference, so assigning to it changes the file. k counts from the deepest card and
// must name an existing one, because operator[] on a mutable JSON array extends it with nulls
// instead of failing.
Json& tableCard(Json& j, size_t column, size_t k) {
    return j["ListOfSavedGroupPokers"][column]["ListOfSavedPokers"][k];
}

// In the file these rows edit, three moves, a deal and one more move have been played: deal number
// 64, four deals left, no finished run, five undo records and eleven cards in column 0. When a row
// must break a single rule, it also changes the fields that depend on it, so that another check
// does not refuse the file first.
const BadFile kBadFiles[] = {
    {"Missing", [](Json&) -> std::optional<std::string> { return std::nullopt; }},
    {"Empty", rawText("")},
    {"NotJson", rawText("{\"dealNumber\": 54, \"cardsInfo\": [")},
    {"JsonNull", rawText("null")},
    {"RootIsAList", rawText("[1, 2, 3]")},
    {"DeckIsANumber", edit([](Json& j) { j["cardsInfo"] = 7; })},
    {"CountIsText", edit([](Json& j) { j["groupPokersCount"][0] = "six"; })},
    {"CardIsNotAnObject", edit([](Json& j) { tableCard(j, 0, 0) = 3; })},
    {"RankIsText", edit([](Json& j) { tableCard(j, 4, 0)["cardNumb"] = "nine"; })},
    {"NineColumns", edit([](Json& j) {
         // The count and the list are removed together, so that the two arrays still agree in
         // length and there is one column too few.
         j["groupPokersCount"].erase(9);
         j["ListOfSavedGroupPokers"].erase(9);
     })},
    {"ElevenColumns", edit([](Json& j) {
         j["groupPokersCount"].push_back(0);
         j["ListOfSavedGroupPokers"].push_back(Json::parse(R"({"ListOfSavedPokers": []})"));
     })},
    {"CountAboveItsList",
     edit([](Json& j) { j["groupPokersCount"][2] = j["groupPokersCount"][2].get<int>() + 1; })},
    {"CountBelowItsList",
     edit([](Json& j) { j["groupPokersCount"][2] = j["groupPokersCount"][2].get<int>() - 1; })},
    {"UnknownSuitOnTable", edit([](Json& j) { tableCard(j, 3, 1)["cardType"] = "Star"; })},
    {"NoSuitOnTable", edit([](Json& j) { tableCard(j, 3, 1)["cardType"] = nullptr; })},
    {"UnknownSuitInDeck", edit([](Json& j) { j["cardsInfo"][80]["cardType"] = "Joker"; })},
    {"RankZeroOnTable", edit([](Json& j) { tableCard(j, 6, 0)["cardNumb"] = 0; })},
    {"RankFourteenOnTable", edit([](Json& j) { tableCard(j, 6, 0)["cardNumb"] = 14; })},
    {"RankFourteenInDeck", edit([](Json& j) { j["cardsInfo"][90]["cardNumb"] = 14; })},
    {"UnknownSuitInUndo", edit([](Json& j) { j["UndoMoves"][3]["Prr"][0]["type"] = "Star"; })},
    {"CardMissingFromTable", edit([](Json& j) {
         // The count is lowered along with the list, so the column agrees with itself and the
         // missing card shows only in the totals.
         j["ListOfSavedGroupPokers"][5]["ListOfSavedPokers"].erase(0);
         j["groupPokersCount"][5] = j["groupPokersCount"][5].get<int>() - 1;
     })},
    {"StockDisagreesWithTable", edit([](Json& j) { j["dealNumber"] = 74; })},
    {"RunsDisagreeWithTable", edit([](Json& j) { j["CompletedCount"] = 1; })},
    {"MoreThanEightRuns", edit([](Json& j) { j["CompletedCount"] = 9; })},
    {"DealNumberBeforeTheStock", edit([](Json& j) { j["dealNumber"] = 40; })},
    {"DealNumberPastTheDeck", edit([](Json& j) { j["dealNumber"] = 114; })},
    {"DealsLeftNegative", edit([](Json& j) { j["deal_limit_num"] = -1; })},
    {"DealsLeftAboveFive", edit([](Json& j) { j["deal_limit_num"] = 6; })},
    {"StockPicturesAboveFive", edit([](Json& j) { j["DealsCount"] = 6; })},
    {"UndoNamesColumnTen", edit([](Json& j) { j["UndoMoves"][0]["closedIndex"] = 10; })},
    {"UndoNamesColumnMinusOne", edit([](Json& j) { j["UndoMoves"][4]["memoryGroup"] = -1; })},
    {"EmptyScoreHistory", edit([](Json& j) { j["Scorelist"] = Json::array(); })},
    {"EmptyMoveHistory", edit([](Json& j) { j["Moveslist"] = Json::array(); })},
    // What the table model's rules refuse.
    {"FaceUpCardAboveAFaceDownOne", edit([](Json& j) {
         Json& c = tableCard(j, 6, 0);
         // isOpen and scaleType are changed together, as a card open in one and closed in the
         // other would be a different case.
         c["isOpen"] = true;
         c["scaleType"] = "open";
     })},
    {"FaceDownCardOnTheTop", edit([](Json& j) {
         Json& list = j["ListOfSavedGroupPokers"][7]["ListOfSavedPokers"];
         Json& c = list[list.size() - 1];
         c["isOpen"] = false;
         c["scaleType"] = "close";
     })},
    {"ACardOfAnotherLevel", edit([](Json& j) { tableCard(j, 3, 1)["cardType"] = "Heart"; })},
    // Numbers the game could not write back: beyond float range they would read as infinity
    // and be written as null; beyond int range they would wrap.
    {"HeightBeyondFloatRange", edit([](Json& j) { tableCard(j, 0, 0)["localPositionY"] = 1e39; })},
    {"DepthBeyondFloatRange", edit([](Json& j) { tableCard(j, 7, 2)["localPositionZ"] = -4e38; })},
    {"PileHeightBeyondFloatRange", edit([](Json& j) { j["Ypos"].push_back(1e39); })},
    {"HeightFarOffTheTable", edit([](Json& j) { tableCard(j, 0, 0)["localPositionY"] = 1e30; })},
    {"CountBeyondIntRange", edit([](Json& j) {
         // Adds 2 to the power of 32, which leaves the low 32 bits as they were: 11 becomes
         // 4294967307. Cut down to an int it would look like the correct 11, so the range must be
         // checked before narrowing.
         j["groupPokersCount"][0] = (1ull << 32) + j["groupPokersCount"][0].get<uint64_t>();
     })},
    {"MovesAtTheLargestInt", edit([](Json& j) { j["Moveslist"].back() = INT32_MAX; })},
    {"ScoreAtTheSmallestInt", edit([](Json& j) { j["Scorelist"].back() = INT32_MIN; })},
    {"NegativeMoves", edit([](Json& j) { j["Moveslist"][0] = -1; })},
    // Deal counters that disagree: one stock press would take the deals left below zero.
    {"NoDealsLeftButCardsInTheStock", edit([](Json& j) { j["deal_limit_num"] = 0; })},
    {"DealsLeftDisagreeWithTheStock", edit([](Json& j) {
         // Both counters say 5, so they agree with each other. The deal number 64 leaves 104 - 64
         // = 40 cards, though, which is four deals.
         j["deal_limit_num"] = 5;
         j["DealsCount"] = 5;
     })},
    {"MorePicturesThanDealsLeft", edit([](Json& j) { j["DealsCount"] = 5; })},
    {"FewerPicturesThanDealsLeft", edit([](Json& j) { j["DealsCount"] = 0; })},
    // Cards that do not know their place, or are not the deck's.
    {"CardNamesAnotherColumn", edit([](Json& j) { tableCard(j, 2, 0)["cardRow"] = 7; })},
    {"CardNamesAnotherPlace", edit([](Json& j) { tableCard(j, 2, 1)["cardColumn"] = 0; })},
    {"CardOfAnotherRank", edit([](Json& j) {
         Json& c = tableCard(j, 4, 0);
         // Moves on to the next rank and wraps from 13 to 1, so the value is always a valid rank
         // but no longer the one the deck has for this card.
         c["cardNumb"] = c["cardNumb"].get<int>() % 13 + 1;
     })},
    {"DeckOfNoLevel", edit([](Json& j) { j["cardsInfo"][0]["cardType"] = "Heart"; })},
    {"KingMarkerThatIsNoKing",
     [](Json& j) -> std::
                     optional<std::string> {
                         // Starts from the handmade game because the good file has no finished
                         // run, and so no King markers to spoil.
                         j = files::lastRunGame();
                         j["completeBigK_array"][3]["cardNumb"] = 12;
                         return j.dump();
                     }},
    // Undo records that would make or lose cards when taken back.
    {"UndoOfADealOfOtherCards",
     edit([](Json& j) { std::swap(j["cardsInfo"][54], j["cardsInfo"][55]); })},
    {"UndoOfARunNotOnThePile", edit([](Json& j) { j["UndoMoves"][4]["hasComplete"] = true; })},
    {"UndoOfMoreDealsThanWereMade",
     edit([](Json& j) { j["UndoMoves"].insert(j["UndoMoves"].begin(), j["UndoMoves"][3]); })},
    // The last move says it turned up the card it left, which was dealt face up: taken back,
    // the deal's undo would gather another card than the one it dealt.
    {"UndoTurnsDownACardTheMoveNeverTurnedUp",
     edit([](Json& j) { j["UndoMoves"][4]["hasOpen"] = true; })},
    // A table the game never leaves: a column whose last card is face down.
    {"ColumnEndsInAFaceDownCard",
     [](Json& j) -> std::
                     optional<std::string> {
                         j = files::lastRunGame();
                         // The Ace is the only card in column 1, so closing it leaves a column
                         // that ends face down without breaking the order of open and closed
                         // cards.
                         Json& ace = tableCard(j, 1, 0);
                         ace["isOpen"] = false;
                         ace["scaleType"] = "close";
                         return j.dump();
                     }},
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

class BadSavedGame : public ::testing::TestWithParam<BadFile> {};

// Checks three things for each bad file: resuming is not offered, asking for it anyway deals a
// normal new game, and the file on disk stays exactly as it was.
TEST_P(BadSavedGame, CountsAsNoSavedGameAndStaysInPlace) {
    const std::string& good = goodFile();
    ASSERT_FALSE(good.empty());
    Json j = Json::parse(good);
    const std::optional<std::string> bad = GetParam().make(j);
    files::TempDir dir;
    // The row without a text writes nothing, so the folder then has no saved game at all.
    if (bad) files::writeSave(dir.path(), *bad);

    GameHarness h({.dataDir = dir.path()});
    play::openNewGameWindow(h);
    EXPECT_FALSE(resumeOffered(h));
    EXPECT_FALSE(h.pressButton("LoadLastSavedGame"));
    // What the hidden button would do: a new shuffled deal instead.
    h.game().newGameWindow->gameBtn("LoadLastSavedGame");
    h.advance(2.5f);
    GameController* gc = h.game().gameController;
    EXPECT_TRUE(h.game().gameManager->GameStarted);
    EXPECT_EQ(gc->deal_num(), 54);
    EXPECT_EQ(gc->completedCount, 0);
    // Nothing of the bad file may leak into the new game, so the undo stack must be empty, just as
    // the deal number and the run count are back at their starting values.
    EXPECT_TRUE(h.game().undoManager->undoArr.empty());
    for (int c = 0; c < 10; ++c) {
        // The opening layout: four columns of six and six of five, 24 + 30 = 54 cards.
        EXPECT_EQ(h.column(c)->pokerArr.size(), c < 4 ? 6u : 5u) << "column " << c;
    }
    // Compares optional texts, so it also covers the row with no file, where none may have
    // appeared. A damaged file is neither deleted nor overwritten by the new deal.
    EXPECT_EQ(files::readSave(dir.path()), bad);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSavedGame, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the button's action directly, both with no file and with one cut off in the middle. Either
// way the player must get a game that can be played, not an empty or half-dealt table.
TEST(SavedGameLoading, ResumingWithoutASavedGameDealsAPlayableGame) {
    for (const bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt file" : "no file");
        files::TempDir dir;
        if (corrupt) files::writeSave(dir.path(), "{\"dealNumber\": ");
        GameHarness h({.dataDir = dir.path()});
        play::openNewGameWindow(h);
        h.game().newGameWindow->gameBtn("LoadLastSavedGame");
        h.advance(2.5f);
        int faceUp = 0;
        for (int c = 0; c < 10; ++c) faceUp += h.column(c)->getLastPoker()->isOpen ? 1 : 0;
        EXPECT_EQ(faceUp, 10) << "the last card of every column turns face up";
        // The stock must accept a press as well; a deal that never finished would leave this
        // false.
        EXPECT_TRUE(h.game().gameController->can_deal);
    }
}

TEST(SavedGameLoading, TheUnchangedFileLoads) {
    // The bad files above differ from this one only where they are bad.
    const std::string& good = goodFile();
    // Guards the tests of bad files. If the good file itself were refused, each row made from it
    // would pass without its own change being the reason.
    files::TempDir dir;
    files::writeSave(dir.path(), good);
    GameHarness h({.dataDir = dir.path()});
    play::openNewGameWindow(h);
    EXPECT_TRUE(resumeOffered(h));
    ASSERT_TRUE(h.pressButton("LoadLastSavedGame"));
    h.advance(1.5f);
    EXPECT_EQ(h.game().gameController->deal_num(), 64);
    EXPECT_EQ(h.game().undoManager->undoArr.size(), 5u);
    // Column 0 began with six cards and took three moves, one dealt card and one more move: 6 + 3
    // + 1 + 1 = 11. The four moves and the deal are the five undo records.
    EXPECT_EQ(h.column(0)->pokerArr.size(), 11u);
}

}  // namespace
}  // namespace tf
