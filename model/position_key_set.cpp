/*
 * Remembers positions exactly by writing each as a string of bytes in one growing buffer and
 * finding it through an open-addressed table of slots. Adding encodes the position into a scratch
 * key, hashes it and probes from its home slot until it meets an equal key or a free slot, which
 * is where a new key is entered. Both vectors count towards one byte limit, and the table doubles
 * by placing the stored keys anew.
 */
#include "model/position_key_set.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace tf::model {

namespace {

constexpr size_t kFirstSlots = 1 << 12;
constexpr uint64_t kTagBits = 24;
constexpr uint64_t kTagMask = (uint64_t{1} << kTagBits) - 1;

uint64_t hashBytes(const uint8_t* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

}  // namespace

PositionKeySet::PositionKeySet(size_t maxBytes) : maxBytes_(maxBytes) {
    // Taken from the system page by page as keys come.
    keys_.reserve(maxBytes);
    slots_.assign(kFirstSlots, 0);
}

void PositionKeySet::encode(const Position& p) {
    key_.clear();
    key_.push_back(0);  // the length, once known
    key_.push_back(static_cast<uint8_t>(p.dealsLeft()));
    std::array<int, kColumns> order;
    for (int i = 0; i < kColumns; ++i) order[size_t(i)] = i;
    if (p.dealsLeft() == 0) {
        std::sort(order.begin(), order.end(), [&p](int a, int b) {
            const std::span<const Card> x = p.column(a).cards(), y = p.column(b).cards();
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                [](Card c, Card d) { return c.byte() < d.byte(); });
        });
    }
    for (int i : order) {
        for (Card c : p.column(i).cards()) key_.push_back(c.byte());
        key_.push_back(0);  // no card is a zero byte
    }
    // At most 104 cards, ten closing zeros and two leading bytes make 116, so the length fits in
    // one byte.
    key_[0] = static_cast<uint8_t>(key_.size());
}

uint64_t PositionKeySet::hashAt(size_t offset) const {
    return hashBytes(keys_.data() + offset, keys_[offset]);
}

bool PositionKeySet::sameAt(size_t offset) const {
    return keys_[offset] == key_[0] &&
           std::memcmp(keys_.data() + offset, key_.data(), key_[0]) == 0;
}

bool PositionKeySet::grow() {
    // While the slots double the old ones are held too.
    if (keys_.size() + slots_.size() * 3 * sizeof(uint64_t) > maxBytes_) return false;
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (uint64_t s : old) {
        if (!s) continue;
        const size_t offset = size_t(s >> kTagBits) - 1;
        // The slot keeps only the low 24 bits of the hash, so the home slot has to come from the
        // stored key hashed again.
        size_t i = size_t(hashAt(offset) >> kTagBits) & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = s;
    }
    return true;
}

PositionKeySet::Added PositionKeySet::add(const Position& p) {
    encode(p);
    const uint64_t h = hashBytes(key_.data(), key_.size());
    const uint64_t tag = h & kTagMask;
    const size_t mask = slots_.size() - 1;
    size_t i = size_t(h >> kTagBits) & mask;
    for (; slots_[i]; i = (i + 1) & mask) {
        if ((slots_[i] & kTagMask) == tag && sameAt(size_t(slots_[i] >> kTagBits) - 1))
            return Added::Known;
    }
    // Tested after the probe, so a position already stored is still reported as Known when there
    // is no room.
    if (keys_.size() + key_.size() + slots_.size() * sizeof(uint64_t) > maxBytes_)
        return Added::Full;
    // Grown at half full, when probes stay short; without room to grow, filled to seven
    // eighths.
    if ((count_ + 1) * 2 > slots_.size() && grow()) return add(p);
    // With 4096 slots this stops at 3584 keys; the free slots left are what ends a probe.
    if ((count_ + 1) * 8 > slots_.size() * 7) return Added::Full;
    // The offset is stored plus one because the first key lies at offset 0 and a zero slot means
    // free.
    slots_[i] = uint64_t(keys_.size() + 1) << kTagBits | tag;
    keys_.insert(keys_.end(), key_.begin(), key_.end());
    ++count_;
    return Added::New;
}

}  // namespace tf::model
