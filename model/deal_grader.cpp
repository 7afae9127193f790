#include "model/deal_grader.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/deal_random.h"
#include "model/rules.h"
#include "model/search_board.h"

namespace tf::model {

namespace {

constexpr int kMaxMoves = 1500;
constexpr int kNoise = 12;

// What the player sees: face-up cards where they lie, and how many cards are face down.
uint64_t seen(const Position& p) {
    uint64_t h = 0xCBF29CE484222325ull ^ uint64_t(p.dealsLeft());
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = p.column(i);
        h = (h ^ uint64_t(c.firstUp() + 0x80)) * 0x100000001B3ull;
        for (int k = c.firstUp(); k < c.size(); ++k) h = (h ^ c.at(k).byte()) * 0x100000001B3ull;
        h = (h ^ 0xFF) * 0x100000001B3ull;
    }
    return h;
}

// How much the player likes a run move, from the face-up cards alone; 0 or less: not at all.
int liking(const Position& p, const Move& m) {
    const Column& src = p.column(m.from);
    const Column& dst = p.column(m.to);
    const int cut = src.size() - m.count;
    const Card first = src.at(cut);
    const bool turns = cut > 0 && !src.at(cut - 1).faceUp();
    const bool empties = cut == 0;
    int score = 0;
    if (turns) score += 100 + 4 * (kMaxFaceDown - src.faceDown());
    if (dst.empty()) {
        // An empty column is worth keeping: given up only to turn a card, or to undo a join of
        // two suits.
        if (empties) return 0;
        if (turns) return score - 40;
        const Card below = src.at(cut - 1);
        return Rules::continuesRun(below, first) ? 0 : 8;
    }
    const bool ownSuit = dst.last().suit() == first.suit();
    if (ownSuit) score += 30;
    if (empties) score += 60;
    if (!turns && !empties) {
        const Card below = src.at(cut - 1);
        // Lifting part of a run of one suit, or moving between two cards of the same rank in
        // other suits, only changes which join is broken.
        if (Rules::continuesRun(below, first)) return 0;
        if (Rules::fits(below, first) && !ownSuit) return 0;
        if (Rules::fits(below, first) && below.suit() == first.suit()) return 0;
        score += Rules::fits(below, first) ? 20 : 10;
    }
    return score;
}

}  // namespace

DealGrader::Game DealGrader::playout(const Position& start, bool mixedSuit, uint64_t seed,
                                     std::vector<Move>* line) {
    DealRandom rng(seed);
    SearchBoard board;
    Position p = start;
    std::unordered_set<uint64_t> visited{seen(p)};
    std::vector<Move> moves;
    for (int step = 0; step < kMaxMoves && !p.won(); ++step) {
        moves.clear();
        board.reset(p, mixedSuit, {});
        board.moves(moves);
        int best = 0;
        Move pick = Move::deal();
        bool found = false;
        for (Move m : moves) {
            if (m.isDeal()) continue;
            Position q = p;
            Move tried = m;
            q.apply(tried, mixedSuit);
            int score = tried.completed ? 1000 : liking(p, m);
            if (score <= 0 || visited.count(seen(q))) continue;
            score += int(rng.below(kNoise));
            if (!found || score > best) {
                best = score;
                pick = m;
                found = true;
            }
        }
        if (!found && !p.canDeal()) break;
        p.apply(pick, mixedSuit);
        if (line) line->push_back(pick);
        visited.insert(seen(p));
    }
    Game g;
    g.won = p.won();
    g.runs = p.completedRuns() - start.completedRuns();
    for (int i = 0; i < kColumns; ++i)
        g.turned += start.column(i).faceDown() - p.column(i).faceDown();
    return g;
}

DealGrader::Grade DealGrader::gradeOf(int points, int level) {
    // The thirds of deals 1-600 of each level, as the player scored them (see the README).
    static constexpr int kEasyFrom[] = {0, 172, 32, 16};
    static constexpr int kMediumFrom[] = {0, 133, 21, 12};
    const int l = std::clamp(level, 1, 3);
    if (points >= kEasyFrom[l]) return Grade::Easy;
    if (points >= kMediumFrom[l]) return Grade::Medium;
    return Grade::Hard;
}

DealGrader::Result DealGrader::grade(const Position& opening, int level, bool mixedSuit) {
    Result r;
    int points = 0;
    for (int k = 0; k < kPlayouts; ++k) {
        const Game g = playout(opening, mixedSuit, 0x5EED0000u + uint64_t(k));
        r.won += g.won ? 1 : 0;
        points += g.points();
    }
    r.points = points / kPlayouts;
    r.grade = gradeOf(r.points, level);
    return r;
}

std::string_view DealGrader::name(Grade g) {
    switch (g) {
        case Grade::Easy:
            return "Easy";
        case Grade::Medium:
            return "Medium";
        case Grade::Hard:
            return "Hard";
    }
    return {};
}

}  // namespace tf::model
