#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

std::vector<std::pair<std::string, int>> identities(const std::vector<CardInfo>& deck) {
    std::vector<std::pair<std::string, int>> out;
    for (const CardInfo& c : deck) out.emplace_back(c.cardType, c.cardNumb);
    return out;
}

struct LevelCase {
    int level;
    std::map<std::string, int> perSuit;  // cards of each suit in the deck
    int perRankAndSuit;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class DeckByLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DeckByLevel, HoldsTheLevelsSuitsAndDealsItInOrder) {
    const LevelCase& lc = GetParam();
    GameHarness h;
    h.prefs().setInt("Level", lc.level);
    h.newGame();
    const std::vector<CardInfo>& deck = table(h).cardsInfo;
    ASSERT_EQ(deck.size(), 104u);
    std::map<std::string, int> suits;
    std::map<std::pair<std::string, int>, int> cards;
    for (const CardInfo& c : deck) {
        ++suits[c.cardType];
        ++cards[{c.cardType, c.cardNumb}];
    }
    EXPECT_EQ(suits, lc.perSuit);
    for (const auto& [card, n] : cards) {
        EXPECT_GE(card.second, 1);
        EXPECT_LE(card.second, 13);
        EXPECT_EQ(n, lc.perRankAndSuit) << card.first << " " << card.second;
    }
    EXPECT_EQ(cards.size(), lc.perSuit.size() * 13);
    // Deal position i lies in column i % 10 at row i / 10; only those 54 are marked dealt.
    for (int i = 0; i < 104; ++i) {
        EXPECT_EQ(deck[size_t(i)].isUsed, i < 54) << "entry " << i;
        if (i >= 54) continue;
        const Poker* p = cardAt(h, i % 10, i / 10);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->_type, deck[size_t(i)].cardType) << "position " << i;
        EXPECT_EQ(p->num, deck[size_t(i)].cardNumb) << "position " << i;
        EXPECT_EQ(p->g_index, i);
        EXPECT_TRUE(p->isCharacter);
    }
    EXPECT_EQ(table(h).game.level(), lc.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DeckByLevel,
    ::testing::Values(LevelCase{1, {{kSpade, 104}}, 8},
                      LevelCase{2, {{kSpade, 52}, {kHeart, 52}}, 4},
                      LevelCase{3, {{kSpade, 26}, {kHeart, 26}, {kClub, 26}, {kDiamond, 26}}, 2}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(NewDeal, UnknownLevelLeavesAClearedTableWithTheStock) {
    GameHarness h;
    h.newGame();
    table(h).level = 4;
    table(h).createNewGame(false);
    h.advance(2.5f);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(columnSize(h, c), 0) << "column " << c;
    EXPECT_TRUE(table(h).cardsInfo.empty());
    ASSERT_EQ(table(h).backArr.size(), 5u);
    for (const Poker* p : table(h).backArr) EXPECT_TRUE(p->node().activeSelf());
    // Everything the first game had is back in the pool: only the stock pictures are out.
    EXPECT_EQ(pool(h).pokerInUseList.size(), 5u);
}

// Two deals made at once, in one harness and in two (whose global generators are seeded alike),
// are different deals, and none is the deck's building order.
TEST(NewDeal, GamesStartedInTheSameClockTickDiffer) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto a = std::make_unique<GameHarness>();
        a->prefs().setInt("Level", level);
        a->newGame(false);
        const auto first = identities(table(*a).cardsInfo);
        a->newGame(false);
        const auto second = identities(table(*a).cardsInfo);
        auto b = std::make_unique<GameHarness>();
        b->prefs().setInt("Level", level);
        b->newGame(false);
        const auto other = identities(table(*b).cardsInfo);
        ASSERT_EQ(first.size(), 104u);
        EXPECT_NE(first, second);
        EXPECT_NE(first, other);
        auto sorted = first;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_NE(first, sorted);
        b.reset();
        a.reset();
    }
}

TEST(NewDeal, ReplayDealsTheSameTableAndStockAgain) {
    GameHarness h;
    h.newGame();
    const std::vector<CardInfo> deck = table(h).cardsInfo;
    const TableSnapshot opening = snapshot(h);
    pressStock(h);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(table(h).deal_num(), 64);

    ASSERT_TRUE(h.pressButton("NewGameBtn"));
    h.advance(0.5f);
    ASSERT_TRUE(h.pressButton("Replay"));
    h.advance(2.5f);
    ASSERT_TRUE(settle(h));

    EXPECT_EQ(identities(table(h).cardsInfo), identities(deck));
    expectSameColumns(snapshot(h), opening, "after the replay");
    EXPECT_EQ(table(h).deal_num(), 54);
    EXPECT_EQ(table(h).deal_limit_num(), 5);
    for (const Poker* p : table(h).backArr) EXPECT_TRUE(p->node().activeSelf());
    EXPECT_EQ(state(h).currentScore, 500);
    EXPECT_EQ(state(h).currentMoves, 0);
    EXPECT_TRUE(undos(h).undoArr.empty());
}

// The opening deal's time line: cards leave the stock one every 0.02 s, each flies 0.15 s, the
// stock then slides to its place (0.3 s, 0.018 s apart), the last cards turn over (0.2 s), and
// the game is armed 0.5 s after the stock arrived.
TEST(NewDeal, DealsOnItsTimeLine) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    const Stopwatch w = Stopwatch::sinceNextFrame(h);
    GameController& gc = table(h);
    SoundManager& sm = sounds(h);
    const float cs = cardScale(h);
    const Poker* first = cardAt(h, 0, 0);
    const Poker* p27 = cardAt(h, 7, 2);
    const Poker* last = cardAt(h, 3, 5);
    ASSERT_TRUE(first && p27 && last);
    EXPECT_TRUE(sm.Shuffle->isPlaying());
    EXPECT_EQ(gc.deal_num(), 54);
    EXPECT_EQ(state(h).currentScore, 500);
    // All wait at the stock's first place, bottom centre.
    for (const Poker* p : gc.backArr) {
        EXPECT_TRUE(near(p->node().localPosition(), {gc.game_cen_x, gc.back_pos_stay_y, 0.f}));
    }

    h.step();
    EXPECT_TRUE(first->node().activeSelf());
    EXPECT_FALSE(p27->node().activeSelf());
    EXPECT_FALSE(last->node().activeSelf());

    EXPECT_NEAR(secondsUntil(h, w, [&] { return p27->node().activeSelf(); }), 0.54f, kTwoFrames);
    EXPECT_FALSE(last->node().activeSelf());
    EXPECT_NEAR(secondsUntil(h, w, [&] { return last->node().activeSelf(); }), 1.06f, kTwoFrames);
    // The last card lands: the shuffle loop stops and the stock starts for its place.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !sm.Shuffle->isPlaying(); }), 1.21f, kTwoFrames);
    for (int i = 0; i < 54; ++i) {
        const Poker* p = cardAt(h, i % 10, i / 10);
        const float j = static_cast<float>(i / 10);
        EXPECT_TRUE(near(p->node().localPosition(), {0.f, -0.14f * j * cs, -0.1f * j}))
            << "position " << i;
        EXPECT_EQ(p->cardTexture->sortingOrder(), 100 + i / 10);
        EXPECT_FALSE(p->isOpen);
    }
    EXPECT_FALSE(gc.can_deal);

    auto topsTurning = [&] {
        for (int c = 0; c < 10; ++c) {
            if (h.column(c)->getLastPoker()->scaleType != "open") return false;
        }
        return true;
    };
    EXPECT_NEAR(secondsUntil(h, w, topsTurning), 1.21f + 0.072f + 0.3f, kTwoFrames);
    for (size_t i = 0; i < gc.backArr.size(); ++i) {
        const pf::Vec3 rest{gc.back_pos_stay_x,
                            gc.back_pos_stay_y + 0.2f * static_cast<float>(i) * cs, 0.f};
        EXPECT_TRUE(near(gc.backArr[i]->node().localPosition(), rest)) << "stock picture " << i;
        EXPECT_EQ(gc.backArr[i]->cardTexture->sortingOrder(), 100 - static_cast<int>(i));
    }
    auto topsOpen = [&] {
        for (int c = 0; c < 10; ++c) {
            if (!h.column(c)->getLastPoker()->isOpen) return false;
        }
        return true;
    };
    EXPECT_FALSE(gc.can_deal);
    EXPECT_NEAR(secondsUntil(h, w, topsOpen), 1.582f + 0.2f, kTwoFrames);
    EXPECT_TRUE(gc.can_deal);
    EXPECT_FALSE(state(h).GameStarted);
    EXPECT_NEAR(secondsUntil(h, w, [&] { return state(h).GameStarted; }), 1.582f + 0.5f,
                kTwoFrames);
    EXPECT_TRUE(state(h).canEscape);
    // Only the last card of each column shows its face.
    for (int c = 0; c < 10; ++c) {
        for (int k = 0; k < columnSize(h, c); ++k) {
            const Poker* p = cardAt(h, c, k);
            const bool top = k + 1 == columnSize(h, c);
            EXPECT_EQ(p->isOpen, top);
            EXPECT_EQ(p->cardTexture->sprite(), top ? p->Ts : gc.cardBack[size_t(gc.cardBackId)]);
            EXPECT_TRUE(near(p->node().localScale(), pf::Vec3::all(cs)));
        }
    }
}

// Cards are lent by the pool: a game takes 54 table cards and 5 stock pictures, a new game
// gives them back first, and no scene object is made for either.
TEST(NewDeal, TakesItsCardsFromThePool) {
    GameHarness h;
    h.step();
    const size_t nodes = h.scene().nodeCount();
    const int made = pool(h).cardsMade();
    const size_t idle = pool(h).pokerAvaibleList.size();
    EXPECT_EQ(pool(h).pokerInUseList.size(), 0u);
    h.newGame();
    EXPECT_EQ(pool(h).pokerInUseList.size(), 59u);
    EXPECT_EQ(pool(h).pokerAvaibleList.size(), idle - 59);
    h.newGame();
    EXPECT_EQ(pool(h).pokerInUseList.size(), 59u);
    pressStock(h);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(pool(h).pokerInUseList.size(), 69u);
    EXPECT_EQ(h.scene().nodeCount(), nodes);
    EXPECT_EQ(pool(h).cardsMade(), made);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// A game started just after the last one finished laying out must not inherit that opening's
// pending arm (which would let the stock deal while the new cards still fly).
TEST(NewDeal, AnEarlierOpeningsArmDoesNotReachTheNextGame) {
    GameHarness h;
    h.newGame(false);
    h.advance(1.7f);  // the stock has landed; its arm is due 0.5 s later
    h.newGame(false);
    h.advance(0.6f);  // past that arm, the new deal still flying
    EXPECT_FALSE(table(h).can_deal);
    EXPECT_FALSE(state(h).GameStarted);
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(table(h).can_deal);
    EXPECT_TRUE(state(h).GameStarted);
}

}  // namespace
}  // namespace tf
