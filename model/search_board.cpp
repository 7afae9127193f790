#include "model/search_board.h"

#include <algorithm>

#include "model/position_hash.h"
#include "model/rules.h"

namespace tf::model {

namespace {
enum Stat { kDown, kRankBreaks, kSuitBreaks, kEmpty };
}

SearchBoard::Stats SearchBoard::statsOf(const Column& c) {
    Stats s{};
    s[kDown] = static_cast<int16_t>(c.firstUp());
    s[kEmpty] = c.empty() ? 1 : 0;
    for (int i = c.firstUp(); i + 1 < c.size(); ++i) {
        if (Rules::continuesRun(c.at(i), c.at(i + 1))) continue;
        ++s[kSuitBreaks];
        if (!Rules::fits(c.at(i), c.at(i + 1))) ++s[kRankBreaks];
    }
    return s;
}

void SearchBoard::reset(const Position& p, bool mixedSuit, const EstimateWeights& weights) {
    pos_ = p;
    mixedSuit_ = mixedSuit;
    weights_ = weights;
    total_ = {};
    for (int i = 0; i < kColumns; ++i) {
        stats_[size_t(i)] = {};
        refresh(i);
    }
}

void SearchBoard::refresh(int column) {
    hashes_[size_t(column)] = PositionHash::column(pos_.column(column));
    Stats& s = stats_[size_t(column)];
    for (size_t k = 0; k < s.size(); ++k) total_[k] = static_cast<int16_t>(total_[k] - s[k]);
    s = statsOf(pos_.column(column));
    for (size_t k = 0; k < s.size(); ++k) total_[k] = static_cast<int16_t>(total_[k] + s[k]);
}

void SearchBoard::changed(const Move& m) {
    if (m.isDeal()) {
        for (int i = 0; i < kColumns; ++i) refresh(i);
    } else {
        refresh(m.from);
        refresh(m.to);
    }
}

uint64_t SearchBoard::hash() const {
    uint64_t sum = 0;
    for (uint64_t h : hashes_) sum += h;
    return PositionHash::combine(sum, pos_.dealsLeft());
}

int SearchBoard::estimate() const {
    const EstimateWeights& w = weights_;
    const int otherSuit = total_[kSuitBreaks] - total_[kRankBreaks];
    return w.run * pos_.completedRuns() - w.faceDown * total_[kDown] -
           w.rankBreak * total_[kRankBreaks] -
           (mixedSuit_ ? w.mixedSuitBreak : w.suitBreak) * otherSuit +
           w.emptyColumn * total_[kEmpty] - w.stockCard * static_cast<int>(pos_.stock().size());
}

void SearchBoard::moves(std::vector<Move>& out) const {
    int empty = -1;
    for (int i = 0; i < kColumns && empty < 0; ++i) {
        if (pos_.column(i).empty()) empty = i;
    }
    for (int from = 0; from < kColumns; ++from) {
        const Column& src = pos_.column(from);
        const int start = src.movableStart();
        if (start < 0) continue;
        const int lowest = src.last().rank();
        for (int to = 0; to < kColumns; ++to) {
            const Column& dst = pos_.column(to);
            if (to == from || dst.empty()) continue;
            // The one card of the run that fits this target, if any.
            const int want = dst.last().rank() - 1;
            const int cut = src.size() - 1 - (want - lowest);
            if (want < lowest || cut < start) continue;
            out.push_back(Move::run(from, to, src.size() - cut));
        }
        if (empty >= 0) {
            for (int cut = std::max(start, 1); cut < src.size(); ++cut)
                out.push_back(Move::run(from, empty, src.size() - cut));
        }
    }
    if (pos_.canDeal()) out.push_back(Move::deal());
}

void SearchBoard::apply(Move& m) {
    pos_.apply(m, mixedSuit_);
    changed(m);
}

void SearchBoard::undo(const Move& m) {
    pos_.undo(m);
    changed(m);
}

SearchBoard::Saved SearchBoard::save(const Move& m) const {
    if (m.isDeal()) return {};
    return {hashes_[m.from], hashes_[m.to], stats_[m.from], stats_[m.to], total_};
}

void SearchBoard::untry(const Move& m, const Saved& s) {
    pos_.undo(m);
    if (m.isDeal()) {
        changed(m);
        return;
    }
    hashes_[m.from] = s.hashFrom;
    hashes_[m.to] = s.hashTo;
    stats_[m.from] = s.statsFrom;
    stats_[m.to] = s.statsTo;
    total_ = s.total;
}

}  // namespace tf::model
