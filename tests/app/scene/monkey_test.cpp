#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assist/undo_manager.h"
#include "state/game_manager.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

// Every card of the deck is in a column, still in the stock, or in a completed run.
int cardsAccountedFor(GameHarness& h) {
    const GameController& gc = *h.game().gameController;
    int n = 0;
    for (int c = 0; c < 10; ++c) n += static_cast<int>(h.column(c)->pokerArr.size());
    return n + (static_cast<int>(gc.cardsInfo.size()) - gc.deal_num()) + 13 * gc.completedCount;
}

// The seeds and the length of the run: TENFOLD_SOAK_SEEDS is a count (seeds 1..N), a range
// "A-B" or a list "4,9,17"; TENFOLD_SOAK_ACTIONS the actions per seed. Unset, three seeds of a
// thousand actions, as every test run has them.
std::vector<unsigned> soakSeeds() {
    const char* env = std::getenv("TENFOLD_SOAK_SEEDS");
    if (!env || !*env) return {1u, 2u, 3u};
    const std::string text(env);
    std::vector<unsigned> seeds;
    if (const size_t dash = text.find('-'); dash != std::string::npos) {
        const unsigned a = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
        const unsigned b = static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
        for (unsigned s = a; s <= b; ++s) seeds.push_back(s);
    } else if (text.find(',') != std::string::npos) {
        std::stringstream in(text);
        for (std::string item; std::getline(in, item, ',');)
            seeds.push_back(static_cast<unsigned>(std::stoul(item)));
    } else {
        for (unsigned s = 1; s <= static_cast<unsigned>(std::stoul(text)); ++s) seeds.push_back(s);
    }
    return seeds;
}

int soakActions() {
    const char* env = std::getenv("TENFOLD_SOAK_ACTIONS");
    return env && *env ? std::stoi(env) : 1000;
}

// A player who presses everywhere at once: taps and drags at random over the table and the
// buttons, the back key, going to the background, for thousands of frames. The game must never
// crash, never lose a card, and come to rest playable.
TEST(RandomPlayer, NeverLosesACardAndComesToRest) {
    const char* buttons[] = {"NewGameBtn",
                             "HintBtn",
                             "SettingsBtn",
                             "StatisticsBtn",
                             "UndoBtn",
                             "RandomShuffle",
                             "Replay",
                             "LoadLastSavedGame",
                             "QuitNo",
                             "NotificationOk",
                             "UndoLastMove",
                             "SettingsClose",
                             "StatisticsClose",
                             "SuitLevel2",
                             "SuitLevel1",
                             "HintStyles",
                             "HighlightStyles",
                             "HintAnimationClose",
                             "CardsHighlightClose",
                             "CardsHighlightSwitchOn",
                             "HintAnimationSwitchOn",
                             "changeBgWindow",
                             "BackgroundClose",
                             "CardBackClose",
                             "CardFaceClose"};
    const int actions = soakActions();
    for (unsigned seed : soakSeeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h;
        h.newGame();
        std::mt19937 rng(seed);
        auto uni = [&](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(rng);
        };
        const float halfW = 3.75f * 1080.f / 1920.f;
        int moves = 0;
        int saves = 0;
        bool broken = false;
        // What the player last did that took, for the report of a seed that goes wrong.
        std::deque<std::string> recent;
        auto lastActions = [&recent] {
            std::string out;
            for (const std::string& r : recent) out += "\n  " + r;
            return out;
        };
        std::string lastSave;
        for (int action = 0; action < actions; ++action) {
            const size_t records = h.game().undoManager->undoArr.size();
            std::string did;
            const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
            const int kind = roll < 60   ? 0
                             : roll < 70 ? 4
                             : roll < 75 ? 10
                             : roll < 80 ? 11
                             : roll < 85 ? 5
                             : roll < 90 ? 6
                             : roll < 93 ? 7
                             : roll < 95 ? 8
                                         : 9;
            const pf::Vec3 a{uni(-halfW, halfW), uni(-3.7f, 3.7f), 0.f};
            const pf::Vec3 b{uni(-halfW, halfW), uni(-3.7f, 3.7f), 0.f};
            if (kind <= 3) {
                // A run (or any face-up card) of a random column onto another column.
                Group* from = h.column(std::uniform_int_distribution<int>(0, 9)(rng));
                Group* to = h.column(std::uniform_int_distribution<int>(0, 9)(rng));
                if (!from->pokerArr.empty()) {
                    const int n = static_cast<int>(from->pokerArr.size());
                    Poker* card = from->pokerArr[size_t(
                        std::uniform_int_distribution<int>(std::max(0, n - 4), n - 1)(rng))];
                    // Mostly onto a column that takes it, so that the game moves on.
                    if (std::uniform_int_distribution<int>(0, 4)(rng) != 0) {
                        for (int c = 0; c < 10; ++c) {
                            Poker* last = h.column(c)->getLastPoker();
                            if (h.column(c) != from && (!last || last->num == card->num + 1))
                                to = h.column(c);
                        }
                    }
                    const pf::Vec3 grip = h.cardWorld(card) + pf::Vec3{0.f, 0.15f, 0.f};
                    const pf::Vec3 over = to->getLastPoker() ? h.cardWorld(to->getLastPoker())
                                                             : to->node().position();
                    h.drag(grip, over + pf::Vec3{0.f, -0.2f, 0.f},
                           std::uniform_int_distribution<int>(1, 6)(rng));
                    did = "drag " + std::to_string(card->row) + "->" + std::to_string(to->row);
                }
            } else if (kind == 4) {
                const auto& stock = h.game().gameController->backArr;
                if (!stock.empty()) h.tap(stock.back()->node().position());
                did = "stock";
            } else if (kind == 5) {
                if (std::uniform_int_distribution<int>(0, 1)(rng)) {
                    h.drag(a, b, std::uniform_int_distribution<int>(1, 6)(rng));
                } else {
                    h.tap(a);
                }
            } else if (kind == 10) {
                did = h.pressButton("UndoBtn") ? "undo" : "";
            } else if (kind == 11) {
                did = h.pressButton("HintBtn") ? "hint" : "";
            } else if (kind == 6) {
                // Whatever window is up gets closed now and then, as a player would.
                for (const char* close :
                     {"HintAnimationClose", "CardsHighlightClose", "BackgroundClose",
                      "CardBackClose", "CardFaceClose", "SettingsClose", "StatisticsClose",
                      "NotificationOk", "QuitNo", "CloseBtn"}) {
                    if (std::uniform_int_distribution<int>(0, 1)(rng) && h.pressButton(close))
                        did += std::string(close) + " ";
                }
                const char* button =
                    buttons[std::uniform_int_distribution<size_t>(0, std::size(buttons) - 1)(rng)];
                if (h.pressButton(button)) did += button;
            } else if (kind == 7) {
                h.backKey(std::uniform_int_distribution<int>(1, 30)(rng));
                did = "back key";
                // Most players answer the quit window by staying.
                h.steps(20);
                if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) h.pressButton("QuitNo");
            } else if (kind == 8) {
                h.goToBackground();
                did = "background";
                // Every game the game writes is one it takes back.
                const std::optional<std::string> text = h.storage().readText("Save.json");
                if (text && *text != lastSave) {
                    ++saves;
                    EXPECT_TRUE(h.game().saveSystem->readSave().has_value())
                        << "seed " << seed << " action " << action
                        << " wrote a file it refuses; the last actions:" << lastActions();
                    lastSave = *text;
                }
                h.comeBack();
            } else {
                h.steps(std::uniform_int_distribution<int>(1, 40)(rng));
            }
            if (h.game().undoManager->undoArr.size() > records) ++moves;
            // Mid-animation the counts may be in flight; only check when the table has settled.
            const GameController& gc = *h.game().gameController;
            if (!gc.isRemoving && !h.game().undoManager->isUnDoing && gc.can_deal &&
                !gc.cardsInfo.empty() && cardsAccountedFor(h) != 104) {
                // The other seeds still run: a long soak reports every seed that goes wrong.
                ADD_FAILURE() << "seed " << seed << " action " << action << ": "
                              << cardsAccountedFor(h)
                              << " cards; the last actions:" << lastActions();
                broken = true;
                break;
            }
            if (!did.empty()) {
                recent.push_back(std::to_string(action) + " " + did);
                if (recent.size() > 25) recent.pop_front();
            }
        }
        if (broken) continue;
        h.advance(5.f);
        // The player did play: moves and deals went through.
        EXPECT_GT(moves, 10 * actions / 1000) << "seed " << seed;
        EXPECT_GT(saves, actions / 1000) << "seed " << seed;
        const GameController& gc = *h.game().gameController;
        if (!gc.cardsInfo.empty()) {
            EXPECT_EQ(cardsAccountedFor(h), 104) << "seed " << seed;
        }
        EXPECT_FALSE(gc.isRemoving);
        EXPECT_FALSE(h.game().undoManager->isUnDoing);
        // Every card lent out is on the table, in the stock, a King on the pile, or a copy the
        // hint is still showing.
        EXPECT_LE(GarbageManager::THIS->pokerInUseList.size(), 104u + 5u + 13u);
    }
}

}  // namespace
}  // namespace tf
