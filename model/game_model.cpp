#include "model/game_model.h"

#include <algorithm>
#include <bit>

namespace tf::model {

void GameModel::start(const Position& p, int level, bool mixedSuit) {
    position_ = p;
    level_ = level;
    mixedSuit_ = mixedSuit;
    played_.clear();
    undone_.clear();
    scores_.push_back(kStartScore);
    moves_.push_back(0);
}

namespace {

// Whether `m` can be the step that led to `after`: taking it back stays within the table's
// bounds, and playing it again from there gives `after` and the same effects.
bool ledTo(const Position& after, const Move& m, bool mixedSuit) {
    const unsigned columnBits = (1u << kColumns) - 1;
    if ((m.completed & ~columnBits) || (m.uncovered & ~unsigned(m.completed))) return false;
    const int runs = std::popcount(static_cast<unsigned>(m.completed));
    if (runs > after.completedRuns()) return false;
    if (m.isDeal()) {
        if (m.flipped || after.dealsLeft() >= kDeals) return false;
        for (int c = 0; c < kColumns; ++c) {
            const int back = m.completedIn(c) ? kRunLength : 0;
            if (after.column(c).size() + back < 1 ||
                after.column(c).size() + back > kColumnCapacity)
                return false;
        }
    } else {
        if (m.from >= kColumns || m.to >= kColumns || m.from == m.to || m.count < 1) return false;
        if (m.completed & ~(1u << m.to)) return false;
        const int back = m.completedIn(m.to) ? kRunLength : 0;
        if (m.count > kRunLength && back) return false;
        if (after.column(m.to).size() + back < m.count ||
            after.column(m.to).size() + back > kColumnCapacity ||
            after.column(m.from).size() + m.count > kColumnCapacity)
            return false;
        if (m.flipped && after.column(m.from).empty()) return false;
        if (m.uncoveredIn(m.to) && after.column(m.to).empty()) return false;
    }
    Position before = after;
    before.undo(m);
    Move again = m;
    if (!before.isLegal(again)) return false;
    before.apply(again, mixedSuit);
    return again == m && before == after;
}

}  // namespace

void GameModel::resume(const Position& p, int level, bool mixedSuit, std::vector<Move> played,
                       std::vector<int> scores, std::vector<int> moves) {
    position_ = p;
    level_ = level;
    mixedSuit_ = mixedSuit;
    played_ = std::move(played);
    undone_.clear();
    // A history that does not lead to the table is not this game's: nothing to undo then.
    Position at = p;
    for (auto m = played_.rbegin(); m != played_.rend(); ++m) {
        // (The switch may have been flipped since the step was played.)
        if (!ledTo(at, *m, mixedSuit) && !ledTo(at, *m, !mixedSuit)) {
            played_.clear();
            break;
        }
        at.undo(*m);
    }
    scores_ = std::move(scores);
    moves_ = std::move(moves);
    if (scores_.empty()) scores_.push_back(kStartScore);
    if (moves_.empty()) moves_.push_back(0);
}

int GameModel::runsCompleted(const Move& m) {
    return std::popcount(static_cast<unsigned>(m.completed));
}

std::optional<Move> GameModel::step(Move m) {
    if (!canPlay(m)) return std::nullopt;
    position_.apply(m, mixedSuit_);
    int score = this->score();
    int moves = this->moves();
    if (!m.isDeal()) {
        moves = std::min(moves + 1, kCountLimit);
        score = std::max(score - 1, -kCountLimit);
    }
    for (int r = runsCompleted(m); r > 0; --r) score = std::min(score + kRunScore, kCountLimit);
    scores_.push_back(score);
    moves_.push_back(moves);
    if (endsHistory(m)) {
        played_.clear();
        undone_.clear();
    } else {
        played_.push_back(m);
    }
    return m;
}

std::optional<Move> GameModel::play(Move m) {
    std::optional<Move> done = step(m);
    if (done) undone_.clear();
    return done;
}

std::optional<Move> GameModel::undo() {
    if (!canUndo()) return std::nullopt;
    const Move m = played_.back();
    played_.pop_back();
    position_.undo(m);
    if (scores_.size() > 1) scores_.pop_back();
    if (moves_.size() > 1) moves_.pop_back();
    undone_.push_back(m);
    return m;
}

std::optional<Move> GameModel::redo() {
    if (!canRedo()) return std::nullopt;
    const Move again = undone_.back();
    undone_.pop_back();
    std::optional<Move> done = step(again);
    if (!done) undone_.push_back(again);
    return done;
}

}  // namespace tf::model
