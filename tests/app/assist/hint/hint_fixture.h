#pragma once

// A table laid card by card for the hint: the dealt columns are given back to the pool and
// replaced by chosen ones; the stock keeps its pictures unless the test deals them first.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/hint_builder.h"
#include "assist/cards_highlight.h"
#include "assist/hint_animation.h"
#include "assist/hint_manager.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "tests/support/play_driver.h"
#include "tests/app/table/table_fixture.h"

namespace tf::hinttest {

using namespace play;
using tabletest::LaidCard;

using Column = std::vector<LaidCard>;

inline HintManager& hints(GameHarness& h) {
    return *h.game().hintManager;
}

// The scene builds the hint wiring itself once GameScene calls HintBuilder; until then the
// test builds it the same way, into the running scene.
inline HintAnimation& hintAnimationWindow(GameHarness& h) {
    return *h.scene().find("HintAnimation")->get<HintAnimation>();
}
inline CardsHighlight& cardsHighlightWindow(GameHarness& h) {
    return *h.scene().find("CardsHighlight")->get<CardsHighlight>();
}

// A King alone: no run to move and no target for anything but a Queen.
inline Column filler() {
    return {{kSpade, 13, true}};
}

// Deals a game, lets it settle, optionally spends the stock, then lays `columns` (missing
// ones get a filler; an empty Column stays empty).
inline void layTable(GameHarness& h, std::vector<std::pair<int, Column>> columns,
                     int stockDeals = 0) {
    h.dealDeck(DeckBuilder(1).build());
    for (int d = 0; d < stockDeals; ++d) {
        pressStock(h);
        ASSERT_TRUE(settle(h)) << "deal " << d << " never settled";
    }
    std::vector<Column> laid(10, filler());
    for (auto& [c, cards] : columns) laid[size_t(c)] = std::move(cards);
    tabletest::layColumns(h, laid);
}

inline float fadeOf(const Poker* p) {
    return p->cardTexture->material().negativeFade();
}

inline Poker* last(GameHarness& h, int column) {
    return h.column(column)->getLastPoker();
}

// The game's own hint button on the dock.
inline void pressHint(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("HintBtn"));
}

// Moments (device clock) the clip was played once, on the path the sound manager gives the
// user interface's effects.
inline std::vector<double> uiSounds(GameHarness& h, const std::string& clip) {
    std::vector<double> out;
    for (const pf::AudioCall& c : h.audio().calls()) {
        if (c.kind == pf::AudioCall::Kind::OneShot && c.clip == clip) out.push_back(c.time);
    }
    return out;
}

// The copies on show: cards lent by the pool that ride on the hint carrier.
inline std::vector<Poker*> flyingCopies(GameHarness& h) {
    std::vector<Poker*> out;
    for (Poker* p : pool(h).pokerInUseList) {
        if (p->node().parent() == hints(h).hint_mc) out.push_back(p);
    }
    return out;
}

}  // namespace tf::hinttest
