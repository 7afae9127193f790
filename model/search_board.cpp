/*
 * Keeps a search's position together with running figures, so that the hash and the estimate are
 * read off without walking the cards. Each column's state is added into the totals; a change takes
 * the old state out, alters it and adds the new one back. Applying a move adjusts the columns card
 * by card, falling back on a full recount where a run was completed; undoing recounts, while save
 * before a move and untry after it put copies back instead.
 */
#include "model/search_board.h"

#include <algorithm>

#include "model/position_hash.h"
#include "model/rules.h"

namespace tf::model {

// Every face-up pair that does not continue a run counts as a suit break, and the rank breaks are
// the part of them whose ranks do not fall by one either; face-down cards are not paired.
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

void SearchBoard::account(const ColumnState& c, int sign) {
    for (size_t k = 0; k < kStats; ++k)
        total_[k] = static_cast<int16_t>(total_[k] + sign * c.stats[k]);
    hashes_ += sign > 0 ? c.mixed : -c.mixed;
}

void SearchBoard::refresh(int column) {
    ColumnState& c = columns_[size_t(column)];
    account(c, -1);
    const Column& col = pos_.column(column);
    c.sum = PositionHash::columnSum(col);
    c.stats = statsOf(col);
    settle(c, column);
    account(c, 1);
}

void SearchBoard::settle(ColumnState& c, int column) {
    const Column& col = pos_.column(column);
    c.mixed = PositionHash::mixColumn(c.sum, column, ordered());
    c.movable = static_cast<int16_t>(col.movableStart());
    c.size = static_cast<int8_t>(col.size());
    c.lastRank = static_cast<int8_t>(col.last().rank());
    c.topRank = static_cast<int8_t>(c.movable >= 0 ? col.at(c.movable).rank() : 0);
}

void SearchBoard::refreshAll() {
    for (int i = 0; i < kColumns; ++i) refresh(i);
}

void SearchBoard::reset(const Position& p, bool mixedSuit, const EstimateWeights& weights,
                        bool exact) {
    pos_ = p;
    mixedSuit_ = mixedSuit;
    exact_ = exact;
    weights_ = weights;
    // Cleared states make the first refresh subtract zeros from the cleared totals.
    columns_ = {};
    total_ = {};
    hashes_ = 0;
    refreshAll();
}

uint64_t SearchBoard::hash() const {
    return PositionHash::combine(hashes_, pos_.dealsLeft());
}

int SearchBoard::estimate() const {
    const EstimateWeights& w = weights_;
    // Rank breaks are inside the suit breaks: three suit breaks with one rank break cost, at the
    // default weights and without mixed suits, 20 + 2 * 12 = 44.
    const int otherSuit = total_[kSuitBreaks] - total_[kRankBreaks];
    return w.run * pos_.completedRuns() - w.faceDown * total_[kDown] -
           w.rankBreak * total_[kRankBreaks] -
           (mixedSuit_ ? w.mixedSuitBreak : w.suitBreak) * otherSuit +
           w.emptyColumn * total_[kEmpty] - w.stockCard * static_cast<int>(pos_.stock().size());
}

void SearchBoard::moves(std::vector<Move>& out) const {
    int empty = -1;
    for (int i = 0; i < kColumns && empty < 0; ++i) {
        if (columns_[size_t(i)].size == 0) empty = i;
    }
    for (int from = 0; from < kColumns; ++from) {
        const ColumnState& src = columns_[size_t(from)];
        if (src.movable < 0) continue;
        for (int to = 0; to < kColumns; ++to) {
            // The one card of the run that fits this target, if any.
            const int want = columns_[size_t(to)].lastRank - 1;
            // A run of 7 down to 4 meeting a last card 7 gives want 6 and moves 6 - 4 + 1 = 3
            // cards. An empty target has last rank 0, so want is -1 and it is passed over here.
            if (to == from || want < src.lastRank || want > src.topRank) continue;
            out.push_back(Move::run(from, to, want - src.lastRank + 1));
        }
        if (empty >= 0) {
            const int whole = ordered() ? 0 : 1;
            for (int cut = std::max<int>(src.movable, whole); cut < src.size; ++cut)
                out.push_back(Move::run(from, empty, src.size - cut));
        }
    }
    if (pos_.canDeal()) out.push_back(Move::deal());
}

void SearchBoard::follow(Move& m) {
    const Column& src = pos_.column(m.from);
    const Column& dst = pos_.column(m.to);
    // Read before the move is applied, since src and dst are references to columns it changes.
    const int cut = src.size() - m.count;
    const bool belowUp = cut > 0 && src.at(cut - 1).faceUp();
    const Card below = cut > 0 ? src.at(cut - 1) : Card{};
    const int dstSize = dst.size();
    const Card dstLast = dst.last();
    pos_.apply(m, mixedSuit_);
    if (m.completed) {
        refresh(m.from);
        refresh(m.to);
        return;
    }
    ColumnState& s = columns_[m.from];
    ColumnState& d = columns_[m.to];
    account(s, -1);
    account(d, -1);
    const Card first = dst.at(dstSize);
    for (int j = 0; j < m.count; ++j) {
        const Card c = dst.at(dstSize + j);
        // A key depends on the card's place, so each moved card trades its key at the old index
        // for one at the new.
        s.sum -= PositionHash::cardKey(cut + j, c);
        d.sum += PositionHash::cardKey(dstSize + j, c);
    }
    if (m.flipped) {
        s.sum += PositionHash::cardKey(cut - 1, below.up()) - PositionHash::cardKey(cut - 1, below);
        --s.stats[kDown];
    }
    // The join above the lifted run is gone; it had been counted only if the card there was face
    // up.
    if (belowUp && !Rules::continuesRun(below, first)) {
        --s.stats[kSuitBreaks];
        if (!Rules::fits(below, first)) --s.stats[kRankBreaks];
    }
    s.stats[kEmpty] = src.empty() ? 1 : 0;
    if (dstSize == 0) {
        d.stats[kEmpty] = 0;
    } else if (dstLast.faceUp() && !Rules::continuesRun(dstLast, first)) {
        ++d.stats[kSuitBreaks];
        if (!Rules::fits(dstLast, first)) ++d.stats[kRankBreaks];
    }
    settle(s, m.from);
    settle(d, m.to);
    account(s, 1);
    account(d, 1);
}

void SearchBoard::followDeal(Move& m) {
    std::array<Card, kColumns> lasts;
    // Once the deal is applied the former last cards are no longer last, and each is needed to
    // judge the new join.
    for (int i = 0; i < kColumns; ++i) lasts[size_t(i)] = pos_.column(i).last();
    pos_.apply(m, mixedSuit_);
    for (int i = 0; i < kColumns; ++i) {
        if (m.completedIn(i)) {
            refresh(i);
            continue;
        }
        ColumnState& c = columns_[size_t(i)];
        const Column& col = pos_.column(i);
        account(c, -1);
        const Card dealt = col.last();
        const Card under = lasts[size_t(i)];
        c.sum += PositionHash::cardKey(col.size() - 1, dealt);
        if (!under.isCard()) {
            c.stats[kEmpty] = 0;
        } else if (under.faceUp() && !Rules::continuesRun(under, dealt)) {
            ++c.stats[kSuitBreaks];
            if (!Rules::fits(under, dealt)) ++c.stats[kRankBreaks];
        }
        settle(c, i);
        account(c, 1);
    }
}

void SearchBoard::apply(Move& m) {
    if (m.isDeal()) {
        followDeal(m);
    } else {
        follow(m);
    }
}

void SearchBoard::undo(const Move& m) {
    pos_.undo(m);
    if (m.isDeal()) {
        // A deal changes every column, and taking it back can make column places count again in
        // the mixed hashes.
        refreshAll();
    } else {
        refresh(m.from);
        refresh(m.to);
    }
}

// Must run before the move is applied; a deal's column copies go to beforeDeal_, so its from and
// to stay at their defaults.
SearchBoard::Saved SearchBoard::save(const Move& m) {
    if (m.isDeal()) {
        beforeDeal_ = columns_;
        return {{}, {}, total_, hashes_};
    }
    return {columns_[m.from], columns_[m.to], total_, hashes_};
}

void SearchBoard::untry(const Move& m, const Saved& s) {
    pos_.undo(m);
    if (m.isDeal()) {
        columns_ = beforeDeal_;
    } else {
        columns_[m.from] = s.from;
        columns_[m.to] = s.to;
    }
    total_ = s.total;
    hashes_ = s.hashes;
}

}  // namespace tf::model
