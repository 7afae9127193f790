#pragma once

// A player at the table: presses, drags and releases through the harness's pointer, reads the
// table to decide, and waits for the table to come to rest; and the windows' and saved games'
// steps around it. Shared by every test that plays.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assist/solution_finder.h"
#include "assist/undo_manager.h"
#include "platform/audio/audio_source.h"
#include "tests/doubles/recording_audio_device.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text.h"
#include "state/game_manager.h"
#include "table/card_info.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "shell/new_game_window.h"
#include "state/save_system.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"

namespace tf::play {

// A data folder that outlives several harnesses (a relaunch reads what the last run wrote),
// removed at the end of the test.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tenfold-play-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    GameHarness::Options options(bool internet = false) const {
        GameHarness::Options o;
        o.dataDir = path_;
        o.internet = internet;
        return o;
    }

  private:
    std::filesystem::path path_;
};

inline GameController& table(GameHarness& h) {
    return *h.game().gameController;
}
inline GameManager& state(GameHarness& h) {
    return *h.game().gameManager;
}
inline UndoManager& undos(GameHarness& h) {
    return *h.game().undoManager;
}
inline GarbageManager& pool(GameHarness& h) {
    return *h.game().pool;
}
inline SoundManager& sounds(GameHarness& h) {
    return *h.game().soundManager;
}
inline float cardScale(GameHarness& h) {
    return table(h).card_scale;
}

inline Poker* cardAt(GameHarness& h, int column, int index) {
    auto& a = h.column(column)->pokerArr;
    return index >= 0 && index < static_cast<int>(a.size()) ? a[size_t(index)] : nullptr;
}
inline int columnSize(GameHarness& h, int column) {
    return static_cast<int>(h.column(column)->pokerArr.size());
}

// The stock deal positions: deal d (0..4) puts position 54 + 10 d + c on column c.
inline int stockPosition(int deal, int column) {
    return 54 + 10 * deal + column;
}

// A one-suit deck written as 104 rank letters (A 2..9 T J Q K) in dealing order.
inline std::vector<CardInfo> spadeDeck(std::string_view ranks) {
    static constexpr std::string_view kRanks = "A23456789TJQK";
    std::vector<CardInfo> deck;
    for (char c : ranks) {
        const size_t r = kRanks.find(c);
        if (r != std::string_view::npos) deck.push_back({kSpade, static_cast<int>(r) + 1, false});
    }
    return deck;
}

// A one-suit deal that the plain player below (greedyMove, else a deal) wins in 106 moves and
// five deals. Its first completed run comes from a move, after two deals (action 32); a deal
// completes the sixth run. Opening deal in rows of ten, then the five stock deals.
inline constexpr std::string_view kWinningDeal =
    "67JQ462826"
    "8K7K8539AQ"
    "JQ8KJ3TT82"
    "2K55J9Q586"
    "Q9K3T64545"
    "3K57"
    "47JA29349Q"
    "4T6A22TQ39"
    "726798QKJA"
    "A6TA7AJK5A"
    "398JT44T73";

// ---------------------------------------------------------------------------------------------
// Time

// Steps frames until `done` holds; the number of frames stepped, or -1 after `maxFrames`.
template <class F>
int framesUntil(GameHarness& h, F done, int maxFrames = 600) {
    for (int f = 1; f <= maxFrames; ++f) {
        h.step();
        if (done()) return f;
    }
    return -1;
}

inline int frames(float seconds) {
    return static_cast<int>(std::lround(seconds / GameHarness::kFrame));
}

// Game time since an event. An event that happened inside a frame (a press, a release, a
// button) already had that frame's time; one started between frames (a deal the harness makes)
// starts with the next frame.
class Stopwatch {
  public:
    static Stopwatch sinceThisFrame(GameHarness& h) { return framesAgo(h, 1); }
    static Stopwatch sinceNextFrame(GameHarness& h) { return framesAgo(h, 0); }
    // From the frame `n` frames back, counting that frame (a tap presses one frame before the
    // last).
    static Stopwatch framesAgo(GameHarness& h, int n) {
        return Stopwatch(h, h.ctx().time.frameCount() - n);
    }
    float seconds() const {
        return static_cast<float>(h_->ctx().time.frameCount() - origin_) * GameHarness::kFrame;
    }

  private:
    Stopwatch(GameHarness& h, long long origin) : h_(&h), origin_(origin) {}
    GameHarness* h_;
    long long origin_;
};

// Seconds until `done` holds, on that stopwatch; -1 when it never does within `maxFrames`.
template <class F>
float secondsUntil(GameHarness& h, const Stopwatch& w, F done, int maxFrames = 600) {
    if (done()) return w.seconds();
    return framesUntil(h, done, maxFrames) >= 0 ? w.seconds() : -1.f;
}

// Tolerance for a moment measured in whole frames.
inline constexpr float kTwoFrames = 2.f * GameHarness::kFrame;

// Nothing on the table is still moving or waiting.
inline bool atRest(GameHarness& h) {
    const GameController& gc = table(h);
    return h.scene().tweens().activeCount() == 0 && h.scene().motions().activeCount() == 0 &&
           !gc.isRemoving && !undos(h).isUnDoing && !state(h).isDrag && gc.routineCount() == 0 &&
           undos(h).routineCount() == 0;
}

inline bool settle(GameHarness& h, int maxFrames = 1200) {
    return framesUntil(
               h, [&] { return atRest(h); }, maxFrames) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Pointer

// A point on the part of a card that no later card of its column covers (a face-up step shows
// the top 0.48 card units of it, a face-down step 0.14).
inline pf::Vec3 grip(GameHarness& h, const Poker* card) {
    return h.cardWorld(card) + pf::Vec3{0.f, 0.65f * cardScale(h), 0.f};
}

inline float columnX(GameHarness& h, int column) {
    return h.column(column)->node().position().x;
}

// Where to let go for the dragged run's first card to lie over `column` (the grip is taken at
// the card's own x): mid-screen, clear of the top bar and the dock.
inline pf::Vec3 over(GameHarness& h, int column) {
    return {columnX(h, column), 0.f, 0.f};
}

// Drags the cards of `from` starting at `index` and lets them go over column `to`.
inline void moveRun(GameHarness& h, int from, int index, int to, int frames = 4) {
    const Poker* card = cardAt(h, from, index);
    ASSERT_NE(card, nullptr) << "no card " << index << " in column " << from;
    const pf::Vec3 start = grip(h, card);
    const pf::Vec3 end = over(h, to) + pf::Vec3{0.f, start.y - h.cardWorld(card).y, 0.f};
    h.drag(start, end, frames);
}

inline void moveTop(GameHarness& h, int from, int to) {
    moveRun(h, from, columnSize(h, from) - 1, to);
}

// The highest stock picture still shown; none when the stock is spent.
inline Poker* shownStockPicture(GameHarness& h) {
    Poker* best = nullptr;
    for (Poker* p : table(h).backArr) {
        if (p->node().activeInHierarchy()) best = p;
    }
    return best;
}

// The Solver's button stands by the stock, inside the screen: over it, or, where the pile
// above the stock leaves it no room, at the stock's left, between it and the last column,
// its foot level with the stock's.
inline ::testing::AssertionResult solverByTheStock(GameHarness& h) {
    const GameController& gc = table(h);
    const pf::Rect r = h.game().solutionFinder->entry->worldRect();
    const pf::Vec2 screen = h.ctx().screenSize;
    if (r.x < 0.f || r.y < 0.f || r.x + r.w > screen.x + 1.f || r.y + r.h > screen.y)
        return ::testing::AssertionFailure() << "the button is off the screen";
    const float halfW = GameController::card_wid * 0.5f, halfH = GameController::card_hei * 0.5f;
    const pf::Vec3 low = gc.backArr.front()->node().position();
    float top = 0.f;
    for (const Poker* p : gc.backArr) top = std::max(top, h.worldToScreen(p->node().position()).y);
    const pf::Vec2 stock = h.worldToScreen(low);
    if (std::abs(r.center().x - stock.x) <= 2.f && r.y > top)
        return ::testing::AssertionSuccess() << "over the stock";
    const float stockLeft = h.worldToScreen(low - pf::Vec3{halfW, 0.f, 0.f}).x;
    const float stockFoot = h.worldToScreen(low - pf::Vec3{0.f, halfH, 0.f}).y;
    const float column9 =
        h.worldToScreen(h.column(9)->node().position() + pf::Vec3{halfW, 0.f, 0.f}).x;
    if (r.x + r.w <= stockLeft + 1.f && r.x >= column9 - 1.f && std::abs(r.y - stockFoot) <= 2.f)
        return ::testing::AssertionSuccess() << "beside the stock";
    return ::testing::AssertionFailure()
           << "the button at (" << r.x << ", " << r.y << ") " << r.w << "x" << r.h
           << " is neither over the stock at x " << stock.x << " nor between column 9 (right edge "
           << column9 << ") and the stock (left edge " << stockLeft << ", foot " << stockFoot
           << ")";
}

// Where the stock lies at rest (the highest picture's place).
inline pf::Vec3 stockPlace(GameHarness& h) {
    const GameController& gc = table(h);
    const pf::Vec3 local{gc.back_pos_stay_x,
                         gc.back_pos_stay_y + gc.back_stay_dis * 4.f * gc.card_scale, 0.f};
    return gc.backCardsContainer->transformPoint(local);
}

inline void pressStock(GameHarness& h) {
    h.tap(stockPlace(h));
}

inline void pressUndo(GameHarness& h) {
    ASSERT_TRUE(h.pressButton("UndoBtn"));
}

// Plays one move and lets the table settle; fails the test when it did not go through.
inline void playMove(GameHarness& h, int from, int index, int to) {
    const int before = columnSize(h, to);
    moveRun(h, from, index, to);
    ASSERT_TRUE(settle(h)) << "table never came to rest";
    ASSERT_NE(columnSize(h, to), before)
        << "move " << from << "/" << index << " -> " << to << " refused";
}
inline void playTop(GameHarness& h, int from, int to) {
    playMove(h, from, columnSize(h, from) - 1, to);
}

// ---------------------------------------------------------------------------------------------
// Decks with a planned game

// Column 0 shows the King; columns 1..9 show the Queen down to the 4; the 3 and the 2 lie under
// column 9's 4 and the Ace under column 8's 5 (or, with `aceInStock`, on column 0 in the first
// stock deal). `suits[r - 1]` is the suit of rank r.
inline DeckBuilder runDeck(int level, const std::vector<std::string>& suits,
                           bool aceInStock = false) {
    DeckBuilder b(level);
    for (int c = 0; c < 10; ++c) b.top(c, suits[size_t(12 - c)], 13 - c);
    b.put(DeckBuilder::positionInColumn(9, 1), suits[2], 3);
    b.put(DeckBuilder::positionInColumn(9, 2), suits[1], 2);
    if (aceInStock) {
        b.put(stockPosition(0, 0), suits[0], 1);
    } else {
        b.put(DeckBuilder::positionInColumn(8, 1), suits[0], 1);
    }
    return b;
}

inline std::vector<std::string> oneSuit(const char* suit = kSpade) {
    return std::vector<std::string>(13, suit);
}

// Eleven single-card moves of a runDeck game: King down to 2 on column 0.
inline void buildKingToTwo(GameHarness& h) {
    for (int c = 1; c <= 9; ++c) {
        playTop(h, c, 0);
        if (::testing::Test::HasFatalFailure()) return;
    }
    playTop(h, 9, 0);
    if (::testing::Test::HasFatalFailure()) return;
    playTop(h, 9, 0);
}

// Column 4 holds, from its top down, the 2, 4, 6, 8 and 10 of spades; columns 5..9 show the 3,
// 5, 7, 9 and Jack: five moves empty column 4.
inline DeckBuilder emptyColumnDeck(int level = 1) {
    DeckBuilder b(level);
    for (int depth = 0; depth < 5; ++depth)
        b.put(DeckBuilder::positionInColumn(4, depth), kSpade, 2 + 2 * depth);
    for (int c = 5; c <= 9; ++c) b.top(c, kSpade, 3 + 2 * (c - 5));
    return b;
}

inline void emptyColumnFour(GameHarness& h) {
    for (int c = 5; c <= 9; ++c) {
        playTop(h, 4, c);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading the table

// The start of the longest run at the bottom of a column that falls by one rank in one suit
// and starts face up; -1 when there is none.
inline int movableStart(GameHarness& h, int column) {
    const auto& a = h.column(column)->pokerArr;
    const int n = static_cast<int>(a.size());
    if (n == 0) return -1;
    int d = n - 1;
    while (d > 0 && a[size_t(d)]->num == a[size_t(d - 1)]->num - 1 &&
           a[size_t(d)]->_type == a[size_t(d - 1)]->_type) {
        --d;
    }
    for (int i = d; i < n; ++i) {
        if (a[size_t(i)]->isOpen) return i;
    }
    return -1;
}

struct Move {
    int from = 0;
    int index = 0;
    int to = 0;
};

// A plain player: the first whole movable run (columns left to right) that fits on another
// column's last card one rank higher; else the first run that is not a whole column into the
// first empty column; else nothing (deal).
inline std::optional<Move> greedyMove(GameHarness& h) {
    for (int s = 0; s < 10; ++s) {
        const int i = movableStart(h, s);
        if (i < 0) continue;
        const int rank = cardAt(h, s, i)->num;
        for (int d = 0; d < 10; ++d) {
            const Poker* last = h.column(d)->getLastPoker();
            if (d != s && last && last->num == rank + 1) return Move{s, i, d};
        }
    }
    for (int s = 0; s < 10; ++s) {
        const int i = movableStart(h, s);
        if (i <= 0) continue;
        for (int d = 0; d < 10; ++d) {
            if (columnSize(h, d) == 0) return Move{s, i, d};
        }
    }
    return std::nullopt;
}

// One action of the plain player, through the pointer, settled: a move, or a deal when no move
// is left. False when neither is possible.
inline bool playGreedyStep(GameHarness& h) {
    if (std::optional<Move> m = greedyMove(h)) {
        playMove(h, m->from, m->index, m->to);
        return !::testing::Test::HasFatalFailure();
    }
    if (table(h).deal_num() >= 104) return false;
    const int dealt = table(h).deal_num();
    pressStock(h);
    EXPECT_TRUE(settle(h));
    EXPECT_EQ(table(h).deal_num(), dealt + 10) << "the stock did not deal";
    return table(h).deal_num() == dealt + 10;
}

// Plays the plain player's game of kWinningDeal to its eighth run.
inline void winTheGame(GameHarness& h) {
    h.dealDeck(spadeDeck(kWinningDeal));
    for (int action = 0; action < 200 && table(h).completedCount < 8; ++action) {
        ASSERT_TRUE(playGreedyStep(h)) << "stuck at action " << action;
    }
    ASSERT_EQ(table(h).completedCount, 8);
}

// ---------------------------------------------------------------------------------------------
// Snapshots

struct CardView {
    std::string suit;
    int rank = 0;
    bool open = false;
    bool active = false;
    pf::Vec3 world{};
    pf::Vec3 scale{};
    int order = 0;
    const pf::Sprite* sprite = nullptr;
    float alpha = 1.f;
};

inline CardView view(const Poker* p) {
    CardView v;
    v.suit = p->_type;
    v.rank = p->num;
    v.open = p->isOpen;
    v.active = p->node().activeInHierarchy();
    v.world = p->node().position();
    v.scale = p->node().localScale();
    v.order = p->cardTexture ? p->cardTexture->sortingOrder() : 0;
    v.sprite = p->cardTexture ? p->cardTexture->sprite() : nullptr;
    v.alpha = p->alpha();
    return v;
}

// What a player or a stored file can see of the table and the game state.
struct TableSnapshot {
    std::vector<std::vector<CardView>> columns;
    std::vector<CardView> kings;  // the completed pile
    std::vector<CardView> stock;
    int dealNum = 0;
    int dealsLeft = 0;
    int completed = 0;
    int score = 0;
    int moves = 0;
    std::vector<int> scores;
    std::vector<int> movesList;
    std::string scoreText;
    std::string movesText;
    size_t cardsInUse = 0;
};

inline TableSnapshot snapshot(GameHarness& h) {
    TableSnapshot s;
    GameController& gc = table(h);
    GameManager& gm = state(h);
    for (int c = 0; c < 10; ++c) {
        std::vector<CardView> col;
        for (const Poker* p : h.column(c)->pokerArr) col.push_back(view(p));
        s.columns.push_back(std::move(col));
    }
    for (const Poker* k : undos(h).completeBigK_array) s.kings.push_back(view(k));
    for (const Poker* p : gc.backArr) s.stock.push_back(view(p));
    s.dealNum = gc.deal_num();
    s.dealsLeft = gc.deal_limit_num();
    s.completed = gc.completedCount;
    s.score = gm.currentScore;
    s.moves = gm.currentMoves;
    s.scores = gm.Scorelist;
    s.movesList = gm.Moveslist;
    s.scoreText = gm.scoreTxt ? gm.scoreTxt->text() : "";
    s.movesText = gm.movesTxt ? gm.movesTxt->text() : "";
    s.cardsInUse = pool(h).pokerInUseList.size();
    return s;
}

inline bool near(pf::Vec3 a, pf::Vec3 b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

inline std::string describe(const CardView& v) {
    return v.suit + " " + std::to_string(v.rank) + (v.open ? " up" : " down");
}

inline void expectSameCard(const CardView& a, const CardView& b, const std::string& where) {
    EXPECT_EQ(a.suit, b.suit) << where;
    EXPECT_EQ(a.rank, b.rank) << where;
    EXPECT_EQ(a.open, b.open) << where << " (" << describe(a) << ")";
    EXPECT_EQ(a.active, b.active) << where;
    EXPECT_TRUE(near(a.world, b.world))
        << where << " at (" << a.world.x << ", " << a.world.y << ", " << a.world.z
        << "), expected (" << b.world.x << ", " << b.world.y << ", " << b.world.z << ")";
    EXPECT_TRUE(near(a.scale, b.scale)) << where << " scale";
    EXPECT_EQ(a.order, b.order) << where << " draw order";
    EXPECT_EQ(a.sprite, b.sprite) << where << " picture (" << describe(a) << ")";
    EXPECT_FLOAT_EQ(a.alpha, b.alpha) << where;
}

inline void expectSameColumns(const TableSnapshot& seen, const TableSnapshot& expected,
                              const std::string& when) {
    for (size_t c = 0; c < expected.columns.size(); ++c) {
        ASSERT_EQ(seen.columns[c].size(), expected.columns[c].size())
            << when << ": cards in column " << c;
        for (size_t i = 0; i < expected.columns[c].size(); ++i) {
            expectSameCard(seen.columns[c][i], expected.columns[c][i],
                           when + ": column " + std::to_string(c) + " card " + std::to_string(i));
        }
    }
}

// Every card in the same place with the same face and draw order, and the same game state.
inline void expectSameTable(const TableSnapshot& seen, const TableSnapshot& expected,
                            const std::string& when) {
    expectSameColumns(seen, expected, when);
    ASSERT_EQ(seen.kings.size(), expected.kings.size()) << when << ": completed pile";
    for (size_t i = 0; i < expected.kings.size(); ++i) {
        expectSameCard(seen.kings[i], expected.kings[i],
                       when + ": completed run " + std::to_string(i));
    }
    ASSERT_EQ(seen.stock.size(), expected.stock.size()) << when;
    for (size_t i = 0; i < expected.stock.size(); ++i) {
        EXPECT_EQ(seen.stock[i].active, expected.stock[i].active)
            << when << ": stock picture " << i;
        EXPECT_TRUE(near(seen.stock[i].world, expected.stock[i].world))
            << when << ": stock picture " << i;
        EXPECT_EQ(seen.stock[i].order, expected.stock[i].order) << when << ": stock picture " << i;
        EXPECT_EQ(seen.stock[i].sprite, expected.stock[i].sprite)
            << when << ": stock picture " << i;
    }
    EXPECT_EQ(seen.dealNum, expected.dealNum) << when;
    EXPECT_EQ(seen.dealsLeft, expected.dealsLeft) << when;
    EXPECT_EQ(seen.completed, expected.completed) << when;
    EXPECT_EQ(seen.score, expected.score) << when;
    EXPECT_EQ(seen.moves, expected.moves) << when;
    EXPECT_EQ(seen.scores, expected.scores) << when << ": score history";
    EXPECT_EQ(seen.movesList, expected.movesList) << when << ": move history";
    EXPECT_EQ(seen.scoreText, expected.scoreText) << when;
    EXPECT_EQ(seen.movesText, expected.movesText) << when;
    EXPECT_EQ(seen.cardsInUse, expected.cardsInUse) << when << ": cards lent by the pool";
}

// ---------------------------------------------------------------------------------------------
// Sound

// One-shots of a clip on a source, in order.
inline std::vector<pf::AudioCall> oneShots(GameHarness& h, const pf::AudioSource* source,
                                           const std::string& clip) {
    std::vector<pf::AudioCall> out;
    for (const pf::AudioCall& c : h.audio().calls()) {
        if (c.kind == pf::AudioCall::Kind::OneShot && c.voice == source->voice() && c.clip == clip)
            out.push_back(c);
    }
    return out;
}

inline int countOneShots(GameHarness& h, const std::string& clip) {
    int n = 0;
    for (const pf::AudioCall& c : h.audio().calls())
        n += c.kind == pf::AudioCall::Kind::OneShot && c.clip == clip;
    return n;
}

// Plays of a clip on a source (loops and tracks), in order.
inline std::vector<pf::AudioCall> plays(GameHarness& h, const pf::AudioSource* source,
                                        const std::string& clip = {}) {
    std::vector<pf::AudioCall> out;
    for (const pf::AudioCall& c : h.audio().calls()) {
        if (c.kind == pf::AudioCall::Kind::Play && c.voice == source->voice() &&
            (clip.empty() || c.clip == clip)) {
            out.push_back(c);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Windows and saved games: the table played with a wait after each action, read card for card



// Drags the run that starts at card `index` of column `from` onto column `to`, then lets the
// flip of an uncovered card finish (or waits `settle` seconds).
inline void moveAndWait(GameHarness& h, int from, int index, int to, float settle = 0.3f) {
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

inline void moveTopAndWait(GameHarness& h, int from, int to, float settle = 0.3f) {
    moveAndWait(h, from, static_cast<int>(h.column(from)->pokerArr.size()) - 1, to, settle);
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
struct LaidCard {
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

inline std::vector<std::vector<LaidCard>> tableView(GameHarness& h) {
    GameController* gc = h.game().gameController;
    const pf::Sprite* back = gc->cardBack.empty() ? nullptr : gc->cardBack[size_t(gc->cardBackId)];
    std::vector<std::vector<LaidCard>> out;
    for (int c = 0; c < 10; ++c) {
        std::vector<LaidCard> col;
        for (const Poker* p : h.column(c)->pokerArr) {
            LaidCard v;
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
inline void expectSameTable(const std::vector<std::vector<LaidCard>>& want,
                            const std::vector<std::vector<LaidCard>>& got,
                            bool compareNames = true) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t c = 0; c < want.size(); ++c) {
        ASSERT_EQ(want[c].size(), got[c].size()) << "column " << c;
        for (size_t k = 0; k < want[c].size(); ++k) {
            const LaidCard& a = want[c][k];
            const LaidCard& b = got[c][k];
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
inline std::vector<CardInfo> scriptedRunDeck() {
    DeckBuilder d(1);
    d.top(0, kSpade, 13).top(1, kSpade, 12).top(2, kSpade, 11).top(3, kSpade, 10);
    d.put(DeckBuilder::positionInColumn(0, 1), kSpade, 9);
    for (int c = 0; c < 9; ++c) d.put(54 + c, kSpade, 9 - c);  // 9, 8, ..., 1
    d.put(63, kSpade, 8);
    return d.build();
}

inline void playRunScriptUpToDeal(GameHarness& h) {
    for (int c = 1; c <= 3; ++c) moveTopAndWait(h, c, 0);
    dealStock(h);
}

// Moves 4-10 (8 .. 2 onto column 0): the run then needs only its Ace, which column 8 holds.
inline void playRunScriptUpToAce(GameHarness& h) {
    playRunScriptUpToDeal(h);
    for (int c = 1; c <= 7; ++c) moveTopAndWait(h, c, 0);
}

// The whole script; the table settles after the completed run's flight.
inline void playRunScript(GameHarness& h) {
    playRunScriptUpToAce(h);
    moveTopAndWait(h, 8, 0, 1.2f);
    moveTopAndWait(h, 9, 0);
}

}  // namespace tf::play
