// Presses faster than the cards fly: whatever they start and stop, once the table has settled
// every card lies where its column lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "table/group.h"
#include "table/poker.h"
#include "tests/support/play_driver.h"
#include "tests/support/save_round_trip.h"

namespace tf {
namespace {

using namespace play;

// The first card that is not where its column lays it out (its own layout, laid again from
// the first card), or "" when every card is in place.
std::string misplacedCard(GameHarness& h) {
    for (int c = 0; c < 10; ++c) {
        Group* g = h.column(c);
        std::vector<pf::Vec3> drawn;
        for (const Poker* p : g->pokerArr) {
            if (p->node().parent() != &g->node())
                return "a card of column " + std::to_string(c) + " hangs elsewhere";
            drawn.push_back(p->node().position());
        }
        g->restore();
        for (size_t k = 0; k < drawn.size(); ++k) {
            const pf::Vec3 want = g->pokerArr[k]->node().position();
            if (std::abs(drawn[k].x - want.x) > 0.01f || std::abs(drawn[k].y - want.y) > 0.01f) {
                std::ostringstream out;
                out << "column " << c << " card " << k << " (" << g->pokerArr[k]->num
                    << ") drawn at " << drawn[k].x << "," << drawn[k].y << ", laid out at "
                    << want.x << "," << want.y;
                return out.str();
            }
        }
    }
    return {};
}

// A one-suit game dealt down to its last deal, saved, and resumed in a fresh launch.
struct LastDealGame {
    explicit LastDealGame(unsigned seed) {
        {
            GameHarness first({.dataDir = dir.path()});
            std::vector<CardInfo> deck = DeckBuilder(1).build();
            std::shuffle(deck.begin(), deck.end(), std::mt19937(seed));
            first.dealDeck(deck, 1);
            for (int d = 0; d < 4; ++d) {
                pressStock(first);
                EXPECT_TRUE(settle(first));
            }
            first.goToBackground();
        }
        h = std::make_unique<GameHarness>(GameHarness::Options{.dataDir = dir.path()});
        EXPECT_TRUE(SaveRoundTrip::resume(*h));
        EXPECT_TRUE(settle(*h));
    }
    DataFolder dir;
    std::unique_ptr<GameHarness> h;
};

void tapTop(GameHarness& h, int column) {
    if (const Poker* p = h.column(column)->getLastPoker()) h.tap(grip(h, p));
}

// Where a column's top card lies now, for a press that comes after it has changed.
pf::Vec3 topGrip(GameHarness& h, int column) {
    const Poker* p = h.column(column)->getLastPoker();
    return p ? grip(h, p) : over(h, column);
}

// A tap-to-move on one column, 0.2 s later one on another, 0.2 s later the stock's last deal,
// and 0.05 s later a tap where the second column's top card lay: the tap meets the card dealt
// there in flight.
TEST(FastPresses, ATapOnACardStillBeingDealtLeavesItInItsColumn) {
    int tried = 0;
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (int a = 0; a < 10; a += 3) {
            for (int b = 0; b < 10; ++b) {
                if (a == b) continue;
                SCOPED_TRACE("seed " + std::to_string(seed) + ", columns " + std::to_string(a) +
                             " and " + std::to_string(b));
                LastDealGame g(seed);
                GameHarness& h = *g.h;
                tapTop(h, a);
                h.advance(0.2f);
                tapTop(h, b);
                h.advance(0.2f);
                const pf::Vec3 again = topGrip(h, b);
                pressStock(h);
                h.advance(0.05f);
                h.tap(again);
                ASSERT_TRUE(settle(h));
                EXPECT_EQ(misplacedCard(h), "");
                ++tried;
            }
        }
    }
    EXPECT_EQ(tried, 108);
}

// Presses at random, each a few frames after the last: taps, drags, the stock, undo. Once
// the table has settled every card lies in its place, and the table holds every card once.
TEST(FastPresses, AnyQuickSequenceLeavesEveryCardInItsPlace) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        LastDealGame g(seed % 5 + 1);
        GameHarness& h = *g.h;
        std::mt19937 rng(seed);
        std::string log;
        for (int i = 0; i < 12; ++i) {
            const int what = static_cast<int>(rng() % 12);
            if (what < 7) {
                const int c = static_cast<int>(rng() % 10);
                tapTop(h, c);
                log += "tap " + std::to_string(c);
            } else if (what < 9) {
                pressStock(h);
                log += "stock";
            } else if (what < 11) {
                h.pressButton("UndoBtn");
                log += "undo";
            } else {
                const int from = static_cast<int>(rng() % 10), to = static_cast<int>(rng() % 10);
                if (const Poker* p = h.column(from)->getLastPoker())
                    h.drag(grip(h, p), over(h, to), 2);
                log += "drag " + std::to_string(from) + " to " + std::to_string(to);
            }
            const int frames = 1 + static_cast<int>(rng() % 18);
            h.steps(frames);
            log += " +" + std::to_string(frames) + " frames, ";
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + log);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(misplacedCard(h), "");
        EXPECT_EQ(SaveRoundTrip::cardsAccountedFor(h), 104);
    }
}

}  // namespace
}  // namespace tf
