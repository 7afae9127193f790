#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assist/solution_finder.h"
#include "tests/support/play_driver.h"
#include "tests/app/table/table_fixture.h"

namespace tf {
namespace {

using namespace play;
using tabletest::LaidCard;

// Rectangles in screen pixels, y up.
bool overlap(const pf::Rect& a, const pf::Rect& b) {
    constexpr float kTouch = 0.5f;  // edges that meet are not an overlap
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h &&
           b.y + kTouch < a.y + a.h;
}

bool inside(const pf::Rect& r, pf::Vec2 screen) {
    constexpr float kEdge = 0.5f;
    return r.x >= -kEdge && r.y >= -kEdge && r.x + r.w <= screen.x + kEdge &&
           r.y + r.h <= screen.y + kEdge;
}

// A card-sized rectangle centred on a world point.
pf::Rect cardRect(GameHarness& h, pf::Vec3 centre) {
    const float w = GameController::card_wid * 0.5f, t = GameController::card_hei * 0.5f;
    const pf::Vec2 lo = h.worldToScreen(centre + pf::Vec3{-w, -t, 0.f});
    const pf::Vec2 hi = h.worldToScreen(centre + pf::Vec3{w, t, 0.f});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::string show(const pf::Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) %dx%d", int(r.x), int(r.y), int(r.w), int(r.h));
    return text;
}

// A four-suit midgame: long columns at both ends and in the middle, the stock whole.
void layMidgame(GameHarness& h) {
    h.dealDeck(DeckBuilder(3).build(), 3);
    auto run = [](const char* suit, int down, int from, int to) {
        std::vector<LaidCard> c;
        for (int i = 0; i < down; ++i) c.push_back({kClub, 1 + i, false});
        for (int r = from; r >= to; --r) c.push_back({suit, r, true});
        return c;
    };
    tabletest::layColumns(h, {run(kSpade, 5, 13, 2), run(kHeart, 4, 12, 5), run(kClub, 3, 9, 6),
                              run(kDiamond, 5, 13, 3), run(kHeart, 5, 13, 1), run(kSpade, 2, 6, 4),
                              run(kDiamond, 4, 11, 2), run(kClub, 5, 13, 5), run(kHeart, 1, 7, 7),
                              run(kSpade, 5, 12, 1)});
    ASSERT_TRUE(settle(h));
}

// At every shape from the smallest window up, with long columns on the table: every card, the
// stock, the pile's place and the Solver's button lie on the screen, none of them overlaps
// another of a different kind or column, or the top bar or the dock, and every column's last
// card is whole above the dock. The Solver keeps its caption.
TEST(WindowShape, EveryShapeLaysTheTableOutClear) {
    const struct {
        int w, h;
    } sizes[] = {{800, 600},  {1366, 768}, {1920, 1080}, {1080, 1920}, {1900, 450},
                 {560, 1000}, {972, 1728}, {360, 400},   {361, 1279}};
    for (const auto& s : sizes) {
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(name);
        GameHarness h(tabletest::screenOf(s.w, s.h));
        layMidgame(h);
        const pf::Vec2 screen{float(s.w), float(s.h)};
        const GameController& gc = table(h);
        const pf::Rect bar = state(h).TopBar->worldRect();
        const pf::Rect dock = state(h).Dock->worldRect();
        ASSERT_TRUE(inside(bar, screen)) << show(bar);
        ASSERT_TRUE(inside(dock, screen)) << show(dock);
        // The bars take a share of the shorter side, not of the height (on the narrowest
        // windows, where that would leave their texts too small to read, a tenth of it).
        EXPECT_LE(bar.h + dock.h, std::max(0.25f * std::min(screen.x, screen.y), 0.11f * screen.y))
            << show(bar) << show(dock);

        struct Piece {
            std::string what;
            int group;  // pieces of one group may overlap each other
            pf::Rect r;
        };
        std::vector<Piece> pieces;
        for (int c = 0; c < 10; ++c) {
            for (const Poker* p : h.column(c)->pokerArr)
                pieces.push_back({"column " + std::to_string(c), c, cardRect(h, h.cardWorld(p))});
        }
        for (const Poker* p : gc.backArr) {
            if (p->node().activeInHierarchy())
                pieces.push_back({"the stock", 10, cardRect(h, h.cardWorld(p))});
        }
        // The pile's place and the seven runs below it before the eighth wins.
        const pf::Vec3 pile = gc.completeGlow->position();
        for (int i = 0; i < GameController::kRunsToWin - 1; ++i) {
            const float y =
                pile.y - GameController::back_next_dis_normal * 0.5f * float(i) * gc.card_scale;
            pieces.push_back({"the pile", 10, cardRect(h, {pile.x, y, pile.z})});
        }
        pf::Node* solver = h.game().solutionFinder->entry;
        solver->setActive(true);
        pieces.push_back({"the Solver", 11, solver->worldRect()});
        // The stock stands near the columns, not across empty felt from them.
        const Poker* lastPicture = shownStockPicture(h);
        ASSERT_NE(lastPicture, nullptr);
        const float felt = h.cardWorld(lastPicture).x - h.column(9)->node().position().x -
                           GameController::card_wid;
        EXPECT_LE(felt, 1.5f * GameController::card_wid) << "between column 9 and the stock";
        const pf::Node* caption = solver->find("SolverEntryLabel");
        EXPECT_TRUE(caption && caption->activeSelf()) << "the Solver's caption";

        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            EXPECT_TRUE(inside(a.r, screen)) << a.what << " " << show(a.r);
            EXPECT_FALSE(overlap(a.r, bar)) << a.what << " under the top bar " << show(a.r);
            EXPECT_FALSE(overlap(a.r, dock)) << a.what << " under the dock " << show(a.r);
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                if (a.group == b.group) continue;
                EXPECT_FALSE(overlap(a.r, b.r))
                    << a.what << " " << show(a.r) << " over " << b.what << " " << show(b.r);
            }
        }
        h.savePng(::testing::TempDir() + "window-shape-" + name + ".png");
    }
}

}  // namespace
}  // namespace tf
