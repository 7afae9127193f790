/*
 * Searches one depth at a time: each position in layer_ tries its moves, unseen results become
 * children, and the best of them are built into next_, which then becomes layer_. links_ gains one
 * list per depth, so a win can be traced to the start without storing whole lines. The object
 * serves a single run, since table_ and links_ are not emptied between calls.
 */
#include "model/beam_search.h"

#include <algorithm>

#include "model/search_move.h"

namespace tf::model {

namespace {
// Winning lines take 100 to 300 moves; a beam that wandered this deep has lost its way.
constexpr size_t kMaxDepth = 500;
}  // namespace

BeamSearch::BeamSearch(bool mixedSuit, size_t width, size_t memoryBytes,
                       const EstimateWeights& weights, uint64_t shake)
    : mixedSuit_(mixedSuit),
      width_(width),
      memoryBytes_(memoryBytes),
      shake_(shake),
      weights_(weights),
      table_(memoryBytes / 4) {}

size_t BeamSearch::heldBytes() const {
    size_t links = 0;
    for (const auto& l : links_) links += l.capacity() * sizeof(Link);
    return table_.bytes() + (layer_.capacity() + next_.capacity()) * sizeof(SearchBoard) + links;
}

// The winning move has no link yet, so it goes in first. With two depths stored, the walk reads
// links_[1][index], then links_[0] at that parent, and the reversal puts the moves in playing
// order.
void BeamSearch::readBack(uint32_t index, Move last, std::vector<Move>& line) const {
    line.clear();
    line.push_back(last);
    for (size_t d = links_.size(); d-- > 0;) {
        line.push_back(SearchMove::unpack(links_[d][index].move));
        index = links_[d][index].parent;
    }
    std::reverse(line.begin(), line.end());
}

SearchOutcome BeamSearch::run(const Position& start, SearchBudget& budget,
                              std::vector<Move>& line) {
    if (start.won()) {
        line.clear();
        return SearchOutcome::Won;
    }
    layer_.resize(1);
    layer_[0].reset(start, mixedSuit_, weights_);
    table_.visit(layer_[0].hash());
    std::vector<Child> children;
    std::vector<Tried> tried;
    std::vector<Move> moves;
    while (!layer_.empty() && links_.size() < kMaxDepth) {
        children.clear();
        for (size_t i = 0; i < layer_.size(); ++i) {
            SearchBoard& b = layer_[i];
            moves.clear();
            b.moves(moves);
            tried.clear();
            for (Move m : moves) {
                const SearchBoard::Saved saved = b.save(m);
                b.apply(m);
                if (b.position().won()) {
                    readBack(uint32_t(i), m, line);
                    return SearchOutcome::Won;
                }
                const uint64_t h = b.hash();
                table_.prefetch(h);
                int key = b.estimate();
                // The product's top six bits add 0 to 63, the same for a given position and shake
                // on every run.
                if (shake_) key += int((h ^ shake_) * 0x9E3779B97F4A7C15ull >> 58);
                tried.push_back({h, key, SearchMove::pack(m)});
                b.untry(m, saved);
            }
            // The table was asked for these buckets while the moves were tried.
            for (const Tried& t : tried) {
                if (table_.visit(t.hash)) children.push_back({t.key, uint32_t(i), t.move});
            }
            if (!budget.spend(moves.size())) return SearchOutcome::Spent;
        }
        // Only membership matters, so a partial selection replaces a full sort; the kept children
        // are in no particular order.
        if (children.size() > width_) {
            std::nth_element(children.begin(), children.begin() + long(width_), children.end(),
                             [](const Child& a, const Child& b) { return a.key > b.key; });
            children.resize(width_);
        }
        next_.resize(children.size());
        std::vector<Link>& links = links_.emplace_back(children.size());
        for (size_t k = 0; k < children.size(); ++k) {
            // Copied, not moved: several children may share a parent, so layer_ must stay whole
            // until the swap.
            next_[k] = layer_[children[k].parent];
            Move m = SearchMove::unpack(children[k].move);
            next_[k].apply(m);
            links[k] = {children[k].parent, children[k].move};
        }
        layer_.swap(next_);
        peakBytes_ = std::max(peakBytes_, heldBytes());
        // Checked after the swap, when both layers' capacity and the new links are counted.
        if (peakBytes_ > memoryBytes_) return SearchOutcome::Full;
    }
    return SearchOutcome::Exhausted;
}

}  // namespace tf::model
