#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/deal_grader.h"
#include "model/deck.h"
#include "model/line.h"
#include "model/position.h"
#include "model/solver.h"
#include "shell/new_game_window.h"
#include "shell/settings_manager.h"
#include "table/pref_keys.h"
#include "tests/app/deals/deal_steps.h"

namespace tf {
namespace {

using namespace play;
using namespace deals;

WinnableDeals& certified(GameHarness& h) {
    return *h.game().winnableDeals;
}

std::vector<int64_t> numbersOnFile(GameHarness& h, int level) {
    std::vector<int64_t> out;
    const std::optional<std::string> text =
        h.storage().readText(h.storage().persistentDataPath() + WinnableDeals::kFile);
    if (!text) return out;
    for (const WinnableDeals::Deal& d : WinnableDeals::fromJson(*text)) {
        if (d.level == level && !d.mixed) out.push_back(d.number);
    }
    return out;
}

// With none certified yet, New Deal says so and deals all the same.
TEST(WinnableDeals, WithNoneReadyNewDealSaysSoAndDealsAnyDeal) {
    GameHarness h;
    h.prefs().setInt(PrefKey::WinnableOnly, 1);
    certified(h).setPaused(true);
    openNewGameWindow(h);
    EXPECT_EQ(text(h.game().newGameWindow->newDealCaption), "New Winnable Deal");
    ASSERT_TRUE(h.pressButton("RandomShuffle"));
    h.advance(0.5f);
    EXPECT_TRUE(state(h).notbarActive);
    EXPECT_EQ(state(h).notTxt->text(), WinnableDeals::kNoneReady);
    h.advance(2.f);
    EXPECT_EQ(columnSize(h, 0), 6);
    EXPECT_TRUE(model::Deck::validNumber(table(h).deckNumber));
}

// Certified ahead of need, at the chosen level first: New Deal takes one at once, the hint
// knows its way from the first move, and the stock is kept in the data folder.
TEST(WinnableDeals, NewDealDealsACertifiedNumberAndTheWayIsKnown) {
    DataFolder dir;
    int64_t dealt = 0;
    {
        GameHarness h(dir.options());
        h.prefs().setInt("Level", 2);
        h.prefs().setInt(PrefKey::WinnableOnly, 1);
        ASSERT_TRUE(waitReal(h, [&] { return certified(h).ready(2, false) >= 2; }));
        const std::vector<int64_t> onFile = numbersOnFile(h, 2);
        ASSERT_GE(onFile.size(), 2u);
        startThroughWindow(h, "RandomShuffle");
        dealt = table(h).deckNumber;
        EXPECT_NE(std::find(onFile.begin(), onFile.end(), dealt), onFile.end());
        EXPECT_FALSE(state(h).notbarActive);
        const std::optional<std::vector<model::Move>> line = finder(h).lineFromHere();
        ASSERT_TRUE(line);
        EXPECT_TRUE(model::Line::wins(model::Position::opening(*model::Deck::forDeal(dealt, 2)),
                                      *line, false));
        // Asked, it answers without solving.
        finder(h).ask();
        EXPECT_EQ(finder(h).answer().state, SolutionFinder::State::Winnable);
        h.quitApp();
    }
    // A second run finds the stock on file, without the deal it took.
    GameHarness h(dir.options());
    certified(h).setPaused(true);
    EXPECT_GE(certified(h).ready(2, false), 1);
    const std::vector<int64_t> onFile = numbersOnFile(h, 2);
    EXPECT_EQ(std::find(onFile.begin(), onFile.end(), dealt), onFile.end());
}

// The switch off, nothing is worked on.
TEST(WinnableDeals, TheSwitchOffCertifiesNothing) {
    GameHarness h;
    h.advance(1.f);
    EXPECT_FALSE(certified(h).certifying());
    h.prefs().setInt(PrefKey::WinnableOnly, 1);
    h.step();
    EXPECT_TRUE(certified(h).certifying());
    h.prefs().setInt(PrefKey::WinnableOnly, 0);
    h.step();
    EXPECT_FALSE(certified(h).certifying());
}

// What the file holds is checked again: only a line that wins its deal is believed, each deal
// once, a few per stock.
TEST(WinnableDeals, TheFileIsBelievedOnlyForLinesThatWin) {
    std::vector<WinnableDeals::Deal> deals;
    for (int64_t n = 1; deals.size() < size_t(WinnableDeals::kStock) + 1; ++n) {
        const model::Position start = model::Position::opening(*model::Deck::forDeal(n, 1));
        const model::Solver::Result r = model::Solver(false).solve(start);
        ASSERT_EQ(r.verdict, model::Solver::Verdict::Winnable);
        deals.push_back({1, false, n, r.line});
    }
    const std::string good = WinnableDeals::toJson({deals[0], deals[1]});
    ASSERT_EQ(WinnableDeals::fromJson(good).size(), 2u);
    EXPECT_EQ(WinnableDeals::fromJson(good)[1].line, deals[1].line);

    WinnableDeals::Deal shortLine = deals[0];
    shortLine.line.pop_back();
    WinnableDeals::Deal otherDeal = deals[0];
    otherDeal.number = deals[1].number;
    WinnableDeals::Deal badLevel = deals[0];
    badLevel.level = 4;
    EXPECT_TRUE(WinnableDeals::fromJson(WinnableDeals::toJson({shortLine})).empty());
    EXPECT_TRUE(WinnableDeals::fromJson(WinnableDeals::toJson({otherDeal})).empty());
    EXPECT_TRUE(WinnableDeals::fromJson(WinnableDeals::toJson({badLevel})).empty());
    EXPECT_EQ(WinnableDeals::fromJson(WinnableDeals::toJson({deals[0], deals[0]})).size(), 1u);
    EXPECT_EQ(WinnableDeals::fromJson(WinnableDeals::toJson(deals)).size(),
              size_t(WinnableDeals::kStock));
    for (const char* text : {"", "null", "{\"deals\": 3}", "{\"deals\": [{\"level\": 1}]}",
                             "{\"deals\": [{\"level\": 1, \"mixed\": false, \"number\": 1, "
                             "\"line\": \"3 to 7\"}]}"}) {
        EXPECT_TRUE(WinnableDeals::fromJson(text).empty()) << text;
    }
}

// Certified deals are kept by grade, and New Deal deals the grade chosen in the settings.
TEST(WinnableDeals, NewDealDealsTheGradeChosen) {
    GameHarness h;
    h.prefs().setInt("Level", 1);
    h.prefs().setInt(PrefKey::WinnableOnly, 1);
    const int hard = static_cast<int>(model::DealGrader::Grade::Hard);
    h.prefs().setInt(PrefKey::WinnableGrade, hard);
    ASSERT_TRUE(waitReal(h, [&] { return certified(h).ready(1, false, hard) >= 1; }));
    EXPECT_LE(certified(h).ready(1, false, hard), WinnableDeals::kStock);
    startThroughWindow(h, "RandomShuffle");
    const int64_t dealt = table(h).deckNumber;
    const model::Position opening = model::Position::opening(*model::Deck::forDeal(dealt, 1));
    EXPECT_EQ(model::DealGrader::grade(opening, 1, false).grade, model::DealGrader::Grade::Hard);
    // The new-game window names it.
    openNewGameWindow(h);
    const std::string caption = text(h.game().newGameWindow->dealNumberTxt);
    EXPECT_NE(caption.find("\u00B7 Hard"), std::string::npos) << caption;
}

// A file written before grades were kept: each deal is graded as it is read.
TEST(WinnableDeals, AFileWithoutGradesIsGradedOnReading) {
    std::vector<WinnableDeals::Deal> deals;
    for (int64_t n = 1; n <= 6; ++n) {
        const model::Position start = model::Position::opening(*model::Deck::forDeal(n, 1));
        const model::Solver::Result r = model::Solver(false).solve(start);
        ASSERT_EQ(r.verdict, model::Solver::Verdict::Winnable);
        deals.push_back({1, false, n, r.line, 0});
    }
    std::string text = WinnableDeals::toJson(deals);
    for (size_t at; (at = text.find("\"grade\":0,")) != std::string::npos;) text.erase(at, 10);
    ASSERT_EQ(text.find("grade"), std::string::npos) << text;
    int graded = 0;
    for (const WinnableDeals::Deal& d : WinnableDeals::fromJson(text)) {
        const model::Position opening =
            model::Position::opening(*model::Deck::forDeal(d.number, 1));
        EXPECT_EQ(d.grade, static_cast<int>(model::DealGrader::grade(opening, 1, false).grade));
        ++graded;
    }
    EXPECT_GE(graded, 2);
}

// Every file a game leaves in the data folder (the deals' numbers and the certified deals
// among them) is named in the privacy statement.
TEST(WinnableDeals, ThePrivacyStatementNamesEveryFileAGameLeaves) {
    GameHarness h;
    h.prefs().setInt(PrefKey::WinnableOnly, 1);
    ASSERT_TRUE(waitReal(h, [&] { return certified(h).ready(1, false) >= 1; }));
    startThroughWindow(h, "RandomShuffle");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(playGreedyStep(h));
    h.typeKey(pf::Key::O);
    h.goToBackground();
    h.step();
    const std::string statement = SettingsManager::privacyStatement(h.dataDir().string());
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
        files.push_back(e.path().filename().string());
    for (const char* kept : {"Save.json", "SaveDeal.json", "WinnableDeals.json", "prefs.json"})
        EXPECT_NE(std::find(files.begin(), files.end(), kept), files.end()) << kept;
    for (const std::string& f : files) {
        // A numbered file by the name before its number.
        const std::string name = f.substr(0, f.find_first_of("0123456789"));
        EXPECT_NE(statement.find(name), std::string::npos) << f;
    }
}

}  // namespace
}  // namespace tf
