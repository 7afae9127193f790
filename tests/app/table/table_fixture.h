#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_position.h"

namespace tf::tabletest {

// A data folder that outlives one harness, so that a second start of the app sees what the
// first one stored. Removed with everything in it at the end of the test.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern = ::testing::TempDir() + "tenfold-table-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Harness options for a screen size, or a data folder (and whether the store already holds a
// finished first run).
inline GameHarness::Options screenOf(int w, int h) {
    GameHarness::Options o;
    o.width = w;
    o.height = h;
    return o;
}
inline GameHarness::Options dataIn(const std::filesystem::path& dir, bool returning = true) {
    GameHarness::Options o;
    o.dataDir = dir;
    o.returning = returning;
    return o;
}

// Writes integer preferences into a data folder before the app starts on it.
inline void storeInts(const std::filesystem::path& dir, const std::map<std::string, int>& values) {
    pf::Storage storage(dir);
    pf::Prefs prefs(&storage);
    for (const auto& [key, value] : values) prefs.setInt(key, value);
    ASSERT_TRUE(prefs.flush());
}

// What a finished first run leaves in the store, plus `extra` on top.
inline void storeReturningRun(const std::filesystem::path& dir,
                              std::map<std::string, int> extra = {}) {
    std::map<std::string, int> v = {{"FirstTimeGameRunn", 1}, {"Level", 1},        {"MixedSuit", 0},
                                    {"ScoreView", 1},         {"TimeView", 0},     {"MovesView", 1},
                                    {"CardsHighlight", 0},    {"HintAnimation", 0}};
    for (auto& [k, x] : extra) v[k] = x;
    storeInts(dir, v);
}

struct LaidCard {
    const char* suit;
    int rank;
    bool faceUp;
};

// A card lent by the pool and given an identity, as the loader and the undo make table cards.
inline Poker* lendCard(GameHarness& h, const LaidCard& c) {
    GameController* gc = h.game().gameController;
    Poker* p = GarbageManager::THIS->GetCardToInstantiate(nullptr);
    p->_type = c.suit;
    p->num = c.rank;
    p->isCharacter = true;
    p->node().setLocalScale(pf::Vec3::all(gc->card_scale));
    gc->setCardsTexture(false, p, c.rank);
    if (c.faceUp) {
        p->isOpen = true;
        p->scaleType = "open";
        p->cardTexture->setSprite(p->Ts);
    }
    p->node().setActive(true);
    gc->cardsCreatedArr.push_back(p);
    return p;
}

// Lays the cards into a column one by one, deepest first.
inline std::vector<Poker*> fillColumn(GameHarness& h, Group* g,
                                      const std::vector<LaidCard>& cards) {
    std::vector<Poker*> out;
    for (const LaidCard& c : cards) {
        out.push_back(lendCard(h, c));
        g->addPoker(out.back());
    }
    return out;
}

inline std::vector<float> localYs(const Group* g) {
    std::vector<float> ys;
    for (const Poker* p : g->pokerArr) ys.push_back(p->node().localPosition().y);
    return ys;
}

// Opens the new-game window from the dock and presses one of its buttons.
inline bool newGameWindowButton(GameHarness& h, const std::string& button) {
    // The cover of the scene's start takes the pointer until it has faded.
    if (h.ctx().time.time() < 0.5) h.advance(0.5f);
    if (!h.pressButton("NewGameBtn")) return false;
    h.advance(0.6f);
    return h.pressButton(button);
}

// A point on the visible strip at the top of a card that later cards of its column overlap.
inline pf::Vec3 gripOf(const GameHarness& h, const Poker* p) {
    return h.cardWorld(p) + pf::Vec3{0.f, GameController::card_hei * 0.45f, 0.f};
}

inline const pf::Sprite* shown(const Poker* p) {
    return p->cardTexture->sprite();
}

// The face of a card in face style `style`, as the scene's artwork arrays list it.
inline const pf::Sprite* faceIn(const GameController* gc, int style, const std::string& suit,
                                int rank) {
    for (const SpriteCards& sc : gc->Sc) {
        if (sc.Type == suit)
            return sc.Cards.at(size_t(style)).cardSpriteTexture.at(size_t(rank - 1));
    }
    return nullptr;
}

// Cards laid by hand: the game goes on from the table as it lies now, with its score and
// nothing to undo.
inline void adoptTable(GameHarness& h) {
    GameController& gc = *h.game().gameController;
    model::GameModel& game = gc.game;
    game.resume(ScenePosition::of(gc), game.level(), game.mixedSuit(), {}, game.scoreHistory(),
                game.moveHistory());
}

// Every column emptied and laid again with `laid` (ten columns, deepest card first), the game
// going on from that table.
inline void layColumns(GameHarness& h, const std::vector<std::vector<LaidCard>>& laid) {
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        while (!g->pokerArr.empty()) g->removeLastPoker();
        fillColumn(h, g, laid[size_t(c)]);
    }
    adoptTable(h);
    h.step();
}

}  // namespace tf::tabletest
