#include "model/transposition_table.h"

#include <algorithm>

namespace tf::model {

namespace {
// Zero marks a free way; a hash of zero is kept as one (a position is told apart by 64 bits,
// less this one value).
uint64_t keyOf(uint64_t hash) {
    return hash ? hash : 1;
}
}  // namespace

TranspositionTable::TranspositionTable(size_t maxBytes) {
    // While it grows the table holds the old buckets and the new ones, one and a half times
    // the final size at most, which the budget has to cover.
    maxBuckets_ = std::max(kFirstBuckets, maxBytes / sizeof(Bucket) * 2 / 3);
    clear();
}

void TranspositionTable::clear() {
    std::vector<Bucket>(std::min(kFirstBuckets, maxBuckets_), Bucket{}).swap(buckets_);
    count_ = 0;
    replaced_ = 0;
}

bool TranspositionTable::grow() {
    if (buckets_.size() >= maxBuckets_) return false;
    std::vector<Bucket> old(std::min(buckets_.size() * 2, maxBuckets_), Bucket{});
    old.swap(buckets_);
    count_ = 0;
    for (const Bucket& b : old) {
        for (uint64_t k : b.key) {
            if (k) place(k);
        }
    }
    return true;
}

void TranspositionTable::place(uint64_t key) {
    Bucket& b = buckets_[indexOf(key)];
    for (uint64_t& k : b.key) {
        if (!k) {
            k = key;
            ++count_;
            return;
        }
    }
    b.key[b.next] = key;
    b.next = (b.next + 1) % kWays;
    ++replaced_;
}

bool TranspositionTable::visit(uint64_t hash) {
    const uint64_t key = keyOf(hash);
    Bucket& b = buckets_[indexOf(key)];
    for (uint64_t k : b.key) {
        if (k == key) return false;
        if (!k) break;
    }
    // Grown at half full: a bucket then rarely overflows.
    if (count_ * 2 >= buckets_.size() * kWays) grow();
    place(key);
    return true;
}

}  // namespace tf::model
