// The solver's verdicts and moves against a plain search that knows nothing but the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/line.h"
#include "model/rules.h"
#include "model/search_board.h"
#include "model/solver.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using namespace std::chrono_literals;
using Verdict = Solver::Verdict;

// Every move the rules allow, in no clever order.
std::vector<Move> legalMoves(const Position& p) {
    std::vector<Move> out;
    for (int from = 0; from < kColumns; ++from) {
        const Column& src = p.column(from);
        for (int n = 1; n <= src.size(); ++n) {
            if (!Rules::canLift(src.cards(), src.size() - n)) continue;
            for (int to = 0; to < kColumns; ++to) {
                if (p.canMove(from, to, n)) out.push_back(Move::run(from, to, n));
            }
        }
    }
    if (p.canDeal()) out.push_back(Move::deal());
    return out;
}

// The table as bytes, columns in place: two positions are one only when every card is.
std::string exactKey(const Position& p) {
    std::string k(1, char(p.dealsLeft()));
    for (int i = 0; i < kColumns; ++i) {
        for (Card c : p.column(i).cards()) k += char(c.byte());
        k += '\0';
    }
    return k;
}

// The table with its columns sorted: equal for positions that differ only in column order.
std::string shuffledKey(const Position& p) {
    std::vector<std::string> cols;
    for (int i = 0; i < kColumns; ++i) {
        std::string k;
        for (Card c : p.column(i).cards()) k += char(c.byte());
        cols.push_back(k + '\0');
    }
    std::sort(cols.begin(), cols.end());
    std::string k(1, char(p.dealsLeft()));
    for (const std::string& c : cols) k += c;
    return k;
}

// Whether the position can be won, by trying every legal move from every position reached
// (told apart card by card, and by column order while a deal is left); nothing when more
// than `cap` positions would have to be met.
std::optional<bool> plainWinnable(const Position& start, bool mixed, size_t cap) {
    auto key = [](const Position& p) { return p.dealsLeft() ? exactKey(p) : shuffledKey(p); };
    std::unordered_set<std::string> seen{key(start)};
    std::vector<Position> open{start};
    while (!open.empty()) {
        Position p = open.back();
        open.pop_back();
        if (p.won()) return true;
        for (Move m : legalMoves(p)) {
            p.apply(m, mixed);
            if (seen.insert(key(p)).second) open.push_back(p);
            p.undo(m);
            if (seen.size() > cap) return std::nullopt;
        }
    }
    return false;
}

// A late position of a game: `runsLeft` sets of thirteen still out (their suits as the level
// has them), the others home; `deals` deals of them in the stock, the rest spread over the
// columns, some left empty, with a few cards face down under the face-up ones.
Position smallPosition(std::mt19937& rng, int level, int runsLeft, int deals) {
    const int suits = level == 1 ? 1 : level == 2 ? 2 : 4;
    std::vector<Card> cards;
    for (int r = 0; r < runsLeft; ++r) {
        const Suit s = static_cast<Suit>(rng() % unsigned(suits));
        for (int k = 1; k <= kRanks; ++k) cards.push_back(Card(s, k));
    }
    std::shuffle(cards.begin(), cards.end(), rng);
    Position p = test::table({}, "", kRunsToWin - runsLeft);
    p.setStock(std::span(cards).first(size_t(kDealSize * deals)));
    // Most tables have every column taken, which is where a loss can come about.
    const int columnsUsed = rng() % 3 ? kColumns : 1 + int(rng() % kColumns);
    for (size_t i = size_t(kDealSize * deals), k = 0; i < cards.size(); ++i, ++k)
        p.column(k < size_t(columnsUsed) ? int(k) : int(rng() % unsigned(columnsUsed)))
            .push(cards[i].up());
    // Shuffled, so that the empty columns are anywhere.
    std::vector<Column> cols;
    for (int i = 0; i < kColumns; ++i) cols.push_back(p.column(i));
    std::shuffle(cols.begin(), cols.end(), rng);
    for (int i = 0; i < kColumns; ++i) {
        Column& c = p.column(i);
        c.clear();
        const std::span<const Card> held = cols[size_t(i)].cards();
        const int down = held.size() > 1 ? int(rng() % held.size()) : 0;
        for (int k = 0; k < int(held.size()); ++k) c.push(held[size_t(k)].withFace(k >= down));
    }
    return p;
}

std::string describe(const Position& p) {
    std::string s;
    for (const std::string& c : test::columnTexts(p)) s += "[" + c + "] ";
    s += "stock";
    for (Card c : p.stock()) {
        s += ' ';
        s += test::text(c.up());
    }
    return s;
}

Solver::Limits quick() {
    Solver::Limits l;
    l.time = 2s;
    l.memoryBytes = size_t{16} << 20;
    return l;
}

TEST(SolverSoundness, AgreesWithAPlainSearchOnSmallPositions) {
    struct Case {
        int level;
        bool mixed;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        std::mt19937 rng(unsigned(100 + c.level * 2 + c.mixed));
        int decided = 0, undecided = 0;
        for (int n = 0; n < 24; ++n) {
            // One set out, now and then two, with a deal left or none; some columns empty.
            const Position p = smallPosition(rng, c.level, n % 4 == 3 ? 2 : 1, (n / 2) % 2);
            const std::optional<bool> truth = plainWinnable(p, c.mixed, 4'000);
            if (!truth) continue;
            ++decided;
            const Solver::Result r = Solver(c.mixed, quick()).solve(p);
            if (r.verdict == Verdict::Undecided) {
                ++undecided;
                continue;
            }
            ASSERT_EQ(r.verdict == Verdict::Winnable, *truth)
                << "level " << c.level << (c.mixed ? " mixed " : " ") << describe(p);
            if (*truth) {
                EXPECT_TRUE(Line::wins(p, r.line, c.mixed)) << describe(p);
            }
        }
        EXPECT_GE(decided, 5) << "level " << c.level;
        EXPECT_LE(undecided * 10, decided) << "level " << c.level;
    }
}

Position after(Position p, Move m, bool mixed) {
    p.apply(m, mixed);
    return p;
}

// Positions of all kinds: random play from the opening (deals now and then), and late ones.
std::vector<Position> variedPositions(int level, bool mixed, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Position> out;
    for (int game = 0; game < 3; ++game) {
        Position p = Position::opening(*Deck::forDeal(seed * 3 + unsigned(game), level));
        for (int step = 0; step < 150; ++step) {
            out.push_back(p);
            std::vector<Move> legal = legalMoves(p);
            if (legal.empty() || p.won()) break;
            Move m = p.canDeal() && rng() % 12 == 0 ? Move::deal() : legal[rng() % legal.size()];
            p.apply(m, mixed);
        }
    }
    for (int n = 0; n < 150; ++n) out.push_back(smallPosition(rng, level, 1 + n % 3, n % 2));
    return out;
}

// The searches' moves are all legal; a legal move they leave out reaches nothing new: with the
// stock empty, a shuffle of the columns of a position they reach (or of this one); with a deal
// left, a position one legal move from one they reach.
TEST(SolverSoundness, MoveGeneratorLeavesOutOnlyMovesThatLeadNowhereNew) {
    int leftOutWithStock = 0, leftOutWithout = 0;
    for (int level = 1; level <= 3; ++level) {
        for (const bool mixed : {false, true}) {
            for (const Position& p : variedPositions(level, mixed, unsigned(level * 2 + mixed))) {
                SearchBoard b;
                b.reset(p, mixed, {}, true);
                std::vector<Move> ours;
                b.moves(ours);
                std::unordered_set<std::string> reached, reachedShuffled{shuffledKey(p)};
                std::vector<Position> children;
                for (Move m : ours) {
                    ASSERT_TRUE(p.isLegal(m)) << describe(p);
                    const Position q = after(p, m, mixed);
                    ASSERT_TRUE(reached.insert(exactKey(q)).second) << "twice: " << describe(p);
                    reachedShuffled.insert(shuffledKey(q));
                    children.push_back(q);
                }
                for (Move m : legalMoves(p)) {
                    if (std::any_of(ours.begin(), ours.end(),
                                    [&](const Move& o) { return o.sameAction(m); }))
                        continue;
                    const Position q = after(p, m, mixed);
                    bool nothingNew = false;
                    if (p.dealsLeft() == 0) {
                        ++leftOutWithout;
                        nothingNew = reachedShuffled.count(shuffledKey(q)) > 0;
                    } else {
                        ++leftOutWithStock;
                        const std::string want = exactKey(q);
                        for (const Position& c : children) {
                            for (Move n : legalMoves(c))
                                nothingNew = nothingNew || exactKey(after(c, n, mixed)) == want;
                        }
                    }
                    ASSERT_TRUE(nothingNew) << "left out " << int(m.from) << ">" << int(m.to)
                                            << " x" << int(m.count) << " in " << describe(p);
                }
            }
        }
    }
    EXPECT_GT(leftOutWithStock, 100);
    EXPECT_GT(leftOutWithout, 100);
}

}  // namespace
}  // namespace tf::model
