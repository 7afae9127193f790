#pragma once

// Playing the table through the pointer, and reading it back card for card. Shared by the
// saved-game, window and win tests.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"

namespace tf::play {

constexpr float kFrame = GameHarness::kFrame;

// Drags the run that starts at card `index` of column `from` onto column `to`, then lets the
// flip of an uncovered card finish.
inline void moveRun(GameHarness& h, int from, int index, int to, float settle = 0.3f) {
    Group* src = h.column(from);
    ASSERT_LT(size_t(index), src->pokerArr.size()) << "column " << from;
    Poker* card = src->pokerArr[size_t(index)];
    const float s = h.game().gameController->card_scale;
    // A card below this one covers all but its upper strip.
    const bool last = size_t(index) + 1 == src->pokerArr.size();
    const pf::Vec3 grab = h.cardWorld(card) + pf::Vec3{0.f, last ? 0.f : 0.55f * s, 0.f};
    Group* dst = h.column(to);
    const pf::Vec3 drop =
        dst->getLastPoker() ? h.cardWorld(dst->getLastPoker()) : dst->node().position();
    h.drag(grab, drop + pf::Vec3{0.f, -0.2f * s, 0.f});
    h.advance(settle);
}

inline void moveTop(GameHarness& h, int from, int to, float settle = 0.3f) {
    moveRun(h, from, static_cast<int>(h.column(from)->pokerArr.size()) - 1, to, settle);
}

// Presses the stock (the shown picture nearest the camera) and lets the ten cards land.
inline void dealStock(GameHarness& h, float settle = 0.8f) {
    const Poker* pick = nullptr;
    for (const Poker* p : h.game().gameController->backArr) {
        if (p->node().activeInHierarchy()) pick = p;
    }
    ASSERT_NE(pick, nullptr) << "no stock left";
    h.tap(h.cardWorld(pick));
    h.advance(settle);
}

// Opens the new-game window from the dock and waits for its opening to end.
inline void openNewGameWindow(GameHarness& h) {
    // The cover of the scene's start takes the pointer until it has faded.
    if (h.ctx().time.time() < 0.5) h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.35f);
    ASSERT_TRUE(h.game().newGameWindow->node().activeSelf());
}

// The dock's new-game window, then one of its buttons; waits until the table has settled.
inline void startThroughWindow(GameHarness& h, const std::string& button, float settle = 2.5f) {
    openNewGameWindow(h);
    ASSERT_TRUE(h.pressButton(button)) << button;
    h.advance(settle);
}

inline int stockShown(GameHarness& h) {
    int n = 0;
    for (const Poker* p : h.game().gameController->backArr) n += p->node().activeSelf() ? 1 : 0;
    return n;
}

// One table card as a player (and the file) sees it.
struct CardView {
    std::string name;
    std::string suit;
    int rank = 0;
    bool open = false;
    int row = 0;
    int column = 0;
    int gIndex = 0;
    float y = 0.f;
    float z = 0.f;
    bool looksRight = false;  // shows its face when face up, the card back when face down
    bool shown = false;       // active in the scene
};

inline std::vector<std::vector<CardView>> tableView(GameHarness& h) {
    GameController* gc = h.game().gameController;
    const pf::Sprite* back = gc->cardBack.empty() ? nullptr : gc->cardBack[size_t(gc->cardBackId)];
    std::vector<std::vector<CardView>> out;
    for (int c = 0; c < 10; ++c) {
        std::vector<CardView> col;
        for (const Poker* p : h.column(c)->pokerArr) {
            CardView v;
            v.name = p->node().name();
            v.suit = p->_type;
            v.rank = p->num;
            v.open = p->isOpen;
            v.row = p->row;
            v.column = p->column;
            v.gIndex = p->g_index;
            v.y = p->node().localPosition().y;
            v.z = p->node().localPosition().z;
            const pf::Sprite* shownSprite = p->cardTexture ? p->cardTexture->sprite() : nullptr;
            v.looksRight = shownSprite != nullptr &&
                           shownSprite == (p->isOpen ? gc->GetCardTexture(p->_type, p->num) : back);
            v.shown = p->node().activeInHierarchy();
            col.push_back(v);
        }
        out.push_back(std::move(col));
    }
    return out;
}

// Compares two tables card for card: identity, face, place in the column and position.
inline void expectSameTable(const std::vector<std::vector<CardView>>& want,
                            const std::vector<std::vector<CardView>>& got,
                            bool compareNames = true) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t c = 0; c < want.size(); ++c) {
        ASSERT_EQ(want[c].size(), got[c].size()) << "column " << c;
        for (size_t k = 0; k < want[c].size(); ++k) {
            const CardView& a = want[c][k];
            const CardView& b = got[c][k];
            SCOPED_TRACE("column " + std::to_string(c) + " card " + std::to_string(k));
            if (compareNames) {
                EXPECT_EQ(a.name, b.name);
            }
            EXPECT_EQ(a.suit, b.suit);
            EXPECT_EQ(a.rank, b.rank);
            EXPECT_EQ(a.open, b.open);
            EXPECT_EQ(b.row, int(c));
            EXPECT_EQ(b.column, int(k));
            EXPECT_EQ(a.gIndex, b.gIndex);
            EXPECT_NEAR(a.y, b.y, 1e-4f);
            EXPECT_NEAR(a.z, b.z, 1e-4f);
            EXPECT_TRUE(b.looksRight)
                << (b.open ? "face-up card without its face" : "face-down card without the back");
            EXPECT_TRUE(b.shown);
        }
    }
}

// A one-suit deck laid so that twelve moves and one deal build and complete a King-to-Ace
// run in column 0 (the eleventh move completes it), with one more move after it:
//   moves 1-3: Q, J, 10 from columns 1-3 onto the King of column 0;
//   deal: 9 onto column 0, then 8, 7, ..., A onto columns 1-8, and 8 onto column 9;
//   moves 4-11: 8 ... A from columns 1-8 onto column 0, the Ace completing the run, which
//   uncovers a face-down 9 in column 0;
//   move 12: the 8 of column 9 onto that 9.
inline std::vector<CardInfo> runDeck() {
    DeckBuilder d(1);
    d.top(0, kSpade, 13).top(1, kSpade, 12).top(2, kSpade, 11).top(3, kSpade, 10);
    d.put(DeckBuilder::positionInColumn(0, 1), kSpade, 9);
    for (int c = 0; c < 9; ++c) d.put(54 + c, kSpade, 9 - c);  // 9, 8, ..., 1
    d.put(63, kSpade, 8);
    return d.build();
}

inline void playRunScriptUpToDeal(GameHarness& h) {
    for (int c = 1; c <= 3; ++c) moveTop(h, c, 0);
    dealStock(h);
}

// Moves 4-10 (8 .. 2 onto column 0): the run then needs only its Ace, which column 8 holds.
inline void playRunScriptUpToAce(GameHarness& h) {
    playRunScriptUpToDeal(h);
    for (int c = 1; c <= 7; ++c) moveTop(h, c, 0);
}

// The whole script; the table settles after the completed run's flight.
inline void playRunScript(GameHarness& h) {
    playRunScriptUpToAce(h);
    moveTop(h, 8, 0, 1.2f);
    moveTop(h, 9, 0);
}

}  // namespace tf::play
