/*
 * Grows a tree of positions from the start, taking the open node with the highest key each time.
 * goTo brings the single board to that node, and expand tries its moves, adding unseen results to
 * nodes_ and open_. Board, pathNodes_ and pathMoves_ must always describe the same line. Like the
 * tree and the table, they are not cleared by run, so an object serves one search.
 */
#include "model/best_first_search.h"

#include <algorithm>

#include "model/search_move.h"

namespace tf::model {

namespace {
// Room left in the tree and the heap for one expansion: more moves than a position offers.
constexpr size_t kRoom = 256;
}  // namespace

BestFirstSearch::BestFirstSearch(bool mixedSuit, size_t memoryBytes, const EstimateWeights& weights,
                                 int streakWeight, bool dealRestarts)
    : mixedSuit_(mixedSuit),
      memoryBytes_(memoryBytes),
      weights_(weights),
      streakWeight_(streakWeight),
      dealRestarts_(dealRestarts),
      table_(memoryBytes * 2 / 5) {}

size_t BestFirstSearch::heldBytes() const {
    return table_.bytes() + nodes_.size() * sizeof(Node) + open_.size() * sizeof(uint64_t);
}

void BestFirstSearch::goTo(uint32_t node) {
    // Up from the node to the current line, back along the line to there, then down.
    chain_.clear();
    uint32_t y = node;
    while (nodes_[y].depth >= pathNodes_.size() || pathNodes_[nodes_[y].depth] != y) {
        chain_.push_back(y);
        y = nodes_[y].parent;
    }
    while (pathNodes_.size() > size_t(nodes_[y].depth) + 1) {
        board_.undo(pathMoves_.back());
        pathMoves_.pop_back();
        pathNodes_.pop_back();
    }
    for (size_t k = chain_.size(); k-- > 0;) {
        Move m = SearchMove::unpack(nodes_[chain_[k]].move);
        board_.apply(m);
        pathMoves_.push_back(m);
        pathNodes_.push_back(chain_[k]);
    }
}

bool BestFirstSearch::expand(SearchBudget& budget) {
    const uint32_t parent = pathNodes_.back();
    const Node p = nodes_[parent];
    if (p.depth == 0xFFFF) {
        cut_ = true;  // deeper than a node can say: no longer a proof
        return false;
    }
    moves_.clear();
    board_.moves(moves_);
    for (Move m : moves_) {
        const SearchBoard::Saved saved = board_.save(m);
        board_.apply(m);
        // The result is ignored here so that an expansion finishes; run asks about the budget
        // between expansions.
        budget.spend();
        if (table_.visit(board_.hash())) {
            const uint32_t id = static_cast<uint32_t>(nodes_.size());
            const int e = board_.estimate();
            Node child{parent, SearchMove::pack(m), static_cast<uint16_t>(p.depth + 1), p.best,
                       static_cast<uint16_t>(std::min(p.streak + 1, 0xFFFF))};
            // A new best on the line, or a deal when dealRestarts_ is set, restarts the streak.
            // After a deal, best may therefore drop.
            if (e > p.best || (dealRestarts_ && m.isDeal())) {
                child.best = static_cast<int16_t>(e);
                child.streak = 0;
            }
            nodes_.push_back(child);
            if (board_.position().won()) {
                won_ = id;
                board_.untry(m, saved);
                return true;
            }
            const int64_t key = int64_t(e) - int64_t(streakWeight_) * child.streak;
            // Adding 2^31 makes negative keys sort correctly as unsigned. Estimate 10 with weight
            // 3 and streak 4 gives key -2, stored as 0x7FFFFFFE in the high half. Equal keys
            // favour the newer node.
            open_.push_back(uint64_t(key + (int64_t(1) << 31)) << 32 | id);
            std::push_heap(open_.begin(), open_.end());
        }
        board_.untry(m, saved);
    }
    return false;
}

SearchOutcome BestFirstSearch::run(const Position& start, SearchBudget& budget,
                                   std::vector<Move>& line) {
    board_.reset(start, mixedSuit_, weights_);
    if (start.won()) {
        line.clear();
        return SearchOutcome::Won;
    }
    // The tree and the heap get their room now and never move; pages are taken as they fill.
    const size_t rest = memoryBytes_ - memoryBytes_ * 2 / 5;
    // Of 1000 bytes, the table is allotted 400, nodes_ 360 and open_ 240. At 12 and 8 bytes an
    // entry, both vectors hold 30, so they fill at a matching pace.
    nodes_.reserve(rest * 3 / 5 / sizeof(Node));
    open_.reserve(rest * 2 / 5 / sizeof(uint64_t));
    nodes_.push_back({0, 0, 0, static_cast<int16_t>(board_.estimate()), 0});
    pathNodes_.push_back(0);
    table_.visit(board_.hash());
    SearchOutcome outcome = SearchOutcome::Exhausted;
    bool won = expand(budget);
    while (!won && !open_.empty()) {
        peakBytes_ = std::max(peakBytes_, heldBytes());
        if (!budget.spend(0)) {
            outcome = SearchOutcome::Spent;
            break;
        }
        // Checked before each further expansion, so its pushes fit in the reserved room.
        if (nodes_.capacity() - nodes_.size() < kRoom || open_.capacity() - open_.size() < kRoom) {
            outcome = SearchOutcome::Full;
            break;
        }
        std::pop_heap(open_.begin(), open_.end());
        const uint32_t node = static_cast<uint32_t>(open_.back());
        open_.pop_back();
        goTo(node);
        won = expand(budget);
    }
    peakBytes_ = std::max(peakBytes_, heldBytes());
    // An empty heap proves nothing if a node was cut for depth, so that case reports Full.
    if (!won) return outcome == SearchOutcome::Exhausted && cut_ ? SearchOutcome::Full : outcome;
    line.clear();
    // Node 0 is the root and carries no move, so the walk stops there.
    for (uint32_t z = won_; z != 0; z = nodes_[z].parent)
        line.push_back(SearchMove::unpack(nodes_[z].move));
    std::reverse(line.begin(), line.end());
    return SearchOutcome::Won;
}

}  // namespace tf::model
