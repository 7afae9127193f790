#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// A frame whose changes cover more than this share of the output is drawn whole: one clear
// and one pass cost less than many clipped ones.
constexpr float kFullAbove = 0.6f;
// More rectangles than this are merged further (each one is a pass over the draw list).
constexpr size_t kMaxRects = 12;

bool emptyRect(const IntRect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that don't meet give zero width or height, never a negative one.
IntRect intersect(const IntRect& a, const IntRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Empty rectangles are not ignored here and would stretch the union, which is why add() drops them
// beforehand.
IntRect unite(const IntRect& a, const IntRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sharing only an edge is no overlap: x 0 to 10 and x 10 to 15 stay apart.
bool overlaps(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const IntRect& outer, const IntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Widened before multiplying, so that large rectangles don't overflow int.
long long area(const IntRect& r) {
    return (long long)r.w * (long long)r.h;
}

bool sameRect(const IntRect& a, const IntRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Owner and part are left to the caller, since find() has already matched them. Clips are compared
// by rectangle because an index means something only within its own list.
bool sameContent(const DrawList& la, const DrawCommand& a, const DrawList& lb,
                 const DrawCommand& b) {
    if (a.spriteId != b.spriteId || a.revision != b.revision || a.highlight != b.highlight)
        return false;
    if (!sameRect(a.src, b.src)) return false;
    if (a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.dst.w != b.dst.w || a.dst.h != b.dst.h)
        return false;
    if (!(a.tint == b.tint)) return false;
    if ((a.clip < 0) != (b.clip < 0)) return false;
    return a.clip < 0 || sameRect(la.clips()[size_t(a.clip)], lb.clips()[size_t(b.clip)]);
}

// The last shift folds high bits into the low ones, the only bits the table's mask looks at.
size_t hashKey(const void* owner, uint32_t part) {
    uint64_t h = reinterpret_cast<uintptr_t>(owner) * 0x9e3779b97f4a7c15ull;
    h ^= (uint64_t(part) + 0x632be59bd9b4e019ull) * 0xbf58476d1ce4e5b9ull;
    return size_t(h ^ (h >> 31));
}

}  // namespace

// Truncation makes a 64.7 wide destination over a 64 wide source count as unscaled. A command
// without a sprite is never scaled.
bool Damage::scaled(const DrawCommand& c) {
    if (!c.sprite) return false;
    // The software renderer truncates the destination size and blits 1:1 when it matches.
    return int(c.dst.w) != c.src.w || int(c.dst.h) != c.src.h;
}

IntRect Damage::boundsOf(const DrawList& list, const DrawCommand& c, int width, int height) {
    // Outwards by a pixel more than the rectangle, for renderers that filter across its edge.
    const int x0 = int(std::floor(c.dst.x)) - 1, y0 = int(std::floor(c.dst.y)) - 1;
    // For x 10.5 and width 20 the span runs from 9 to 32: 30.5 rounds up to 31, plus the extra
    // pixel.
    const int x1 = int(std::ceil(c.dst.x + c.dst.w)) + 1;
    const int y1 = int(std::ceil(c.dst.y + c.dst.h)) + 1;
    IntRect r = intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, width, height});
    if (c.clip >= 0) r = intersect(r, list.clips()[size_t(c.clip)]);
    // The margin would give an invisible command a small area of its own, so its bounds are
    // emptied explicitly.
    if (c.dst.w <= 0.f || c.dst.h <= 0.f || c.tint.a <= 0.f) r = {};
    return r;
}

void Damage::setFull(int width, int height) {
    rects_.clear();
    rects_.push_back({0, 0, width, height});
    full_ = true;
    coverage_ = 1.f;
    width_ = width;
    height_ = height;
}

void Damage::add(const IntRect& r) {
    if (!emptyRect(r)) rects_.push_back(r);
}

void Damage::merge() {
    // Overlapping rectangles, and ones whose union adds little, become one; then the closest
    // pairs until few are left.
    bool changed = true;
    while (changed) {
        changed = false;
        // One sweep merges all it can (a grown rectangle is compared again with every other);
        // sweeps repeat until one merges nothing.
        for (size_t i = 0; i < rects_.size(); ++i) {
            for (size_t j = i + 1; j < rects_.size();) {
                const IntRect u = unite(rects_[i], rects_[j]);
                if (overlaps(rects_[i], rects_[j]) ||
                    area(u) <= area(rects_[i]) + area(rects_[j]) + 4096) {
                    rects_[i] = u;
                    rects_[j] = rects_.back();
                    rects_.pop_back();
                    changed = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
        if (!changed && rects_.size() > kMaxRects) {
            size_t bi = 0, bj = 1;
            long long best = -1;
            for (size_t i = 0; i < rects_.size(); ++i) {
                for (size_t j = i + 1; j < rects_.size(); ++j) {
                    const long long extra =
                        area(unite(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]);
                    if (best < 0 || extra < best) {
                        best = extra;
                        bi = i;
                        bj = j;
                    }
                }
            }
            rects_[bi] = unite(rects_[bi], rects_[bj]);
            rects_[bj] = rects_.back();
            rects_.pop_back();
            changed = true;
        }
    }
}

// Needs afterBounds_ filled for this list. Pushing the picture's bounds and merging joins them
// with what they touched; the scan then restarts, because the larger rectangle may now cut through
// a picture already checked.
void Damage::growAroundScaled(const DrawList& after) {
    // A scaled picture that a rectangle touches is redrawn whole, inside one rectangle.
    bool grown = true;
    while (grown) {
        grown = false;
        for (size_t i = 0; i < after.commands().size() && !grown; ++i) {
            const IntRect& b = afterBounds_[i];
            if (emptyRect(b) || !scaled(after.commands()[i])) continue;
            bool touched = false, inside = false;
            for (const IntRect& r : rects_) {
                if (!overlaps(r, b)) continue;
                touched = true;
                if (contains(r, b)) inside = true;
            }
            if (touched && !inside) {
                rects_.push_back(b);
                merge();
                grown = true;
            }
        }
    }
}

// The capacity is a power of two, so the mask can replace a modulo, and at least twice the command
// count: 20 commands get 64 slots. Empty slots therefore remain, and they are what ends the
// probing here and in find().
void Damage::index(const DrawList& before) {
    size_t cap = 16;
    while (cap < before.commands().size() * 2) cap *= 2;
    slots_.assign(cap, -1);
    const size_t mask = cap - 1;
    for (size_t j = 0; j < before.commands().size(); ++j) {
        const DrawCommand& c = before.commands()[j];
        size_t s = hashKey(c.owner, c.part) & mask;
        while (slots_[s] >= 0) {
            const DrawCommand& o = before.commands()[size_t(slots_[s])];
            if (o.owner == c.owner && o.part == c.part) break;  // a repeat keeps the first
            s = (s + 1) & mask;
        }
        if (slots_[s] < 0) slots_[s] = int32_t(j);
    }
}

int Damage::find(const void* owner, uint32_t part, const DrawList& before) const {
    const size_t mask = slots_.size() - 1;
    for (size_t s = hashKey(owner, part) & mask; slots_[s] >= 0; s = (s + 1) & mask) {
        const DrawCommand& o = before.commands()[size_t(slots_[s])];
        if (o.owner == owner && o.part == part) return slots_[s];
    }
    return -1;
}

void Damage::compute(const DrawList& before, const DrawList& after, int width, int height) {
    rects_.clear();
    full_ = false;
    width_ = width;
    height_ = height;
    const auto& bc = before.commands();
    const auto& ac = after.commands();
    beforeBounds_.resize(bc.size());
    afterBounds_.resize(ac.size());
    for (size_t j = 0; j < bc.size(); ++j)
        beforeBounds_[j] = boundsOf(before, bc[j], width, height);
    for (size_t i = 0; i < ac.size(); ++i) afterBounds_[i] = boundsOf(after, ac[i], width, height);

    // Each command of the new frame continues the old one of the same owner and part when it
    // draws the same thing the same way.
    index(before);
    // During matching this marks old commands already claimed, so a second new command with the
    // same owner and part is redrawn instead of sharing the match.
    beforeKept_.assign(bc.size(), 0);
    match_.resize(ac.size());
    for (size_t i = 0; i < ac.size(); ++i) {
        const int j = find(ac[i].owner, ac[i].part, before);
        const bool same =
            j >= 0 && !beforeKept_[size_t(j)] && sameContent(before, bc[size_t(j)], after, ac[i]);
        match_[i] = same ? j : -1;
        if (same) beforeKept_[size_t(j)] = 1;
    }
    // Of those, the longest run that keeps its order stays; the others changed places with
    // something and are redrawn (patience sorting over the old indices).
    tails_.clear();
    prev_.assign(ac.size(), -1);
    for (size_t i = 0; i < ac.size(); ++i) {
        if (match_[i] < 0) continue;
        const int32_t v = match_[i];
        // tails_[k] is the new index ending the run of length k + 1 with the smallest old index so
        // far, and prev_ links each command to the one before it in its run. For old indices 0, 2,
        // 1, 3 the 1 replaces the 2 as the end of length two, and 3 extends that run: 0, 1, 3 stay
        // and the command matched to 2 is redrawn.
        auto it = std::lower_bound(tails_.begin(), tails_.end(), v,
                                   [&](int32_t t, int32_t x) { return match_[size_t(t)] < x; });
        if (it != tails_.begin()) prev_[i] = *(it - 1);
        if (it == tails_.end()) {
            tails_.push_back(int32_t(i));
        } else {
            *it = int32_t(i);
        }
    }
    kept_.assign(ac.size(), 0);
    for (int32_t i = tails_.empty() ? -1 : tails_.back(); i >= 0; i = prev_[size_t(i)])
        kept_[size_t(i)] = 1;
    // Reused with a new meaning: from here it marks only old commands whose match survived the
    // order test. The others, including removed ones, have their old area repainted.
    std::fill(beforeKept_.begin(), beforeKept_.end(), uint8_t(0));
    for (size_t i = 0; i < ac.size(); ++i) {
        if (kept_[i]) {
            beforeKept_[size_t(match_[i])] = 1;
        } else {
            add(afterBounds_[i]);
        }
    }
    for (size_t j = 0; j < bc.size(); ++j) {
        if (!beforeKept_[j]) add(beforeBounds_[j]);
    }
    if (rects_.empty()) {
        coverage_ = 0.f;
        return;
    }
    merge();
    growAroundScaled(after);
    // Merged rectangles don't overlap, so the sum counts no pixel twice. An output of zero size
    // has returned earlier, as its bounds all clip to nothing, so the division is never by zero.
    long long covered = 0;
    for (const IntRect& r : rects_) covered += area(r);
    coverage_ = float(double(covered) / (double(width) * double(height)));
    if (coverage_ > kFullAbove) setFull(width, height);
}

}  // namespace pf
