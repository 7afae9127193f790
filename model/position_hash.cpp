/*
 * Builds a position's hash in layers: keys from a fixed table are summed over a column, that sum
 * is mixed with or without the column's place, and the results are added to a mixed term for the
 * deals left. Since the sums wrap modulo 2^64, a caller can subtract a key or a column exactly and
 * add its replacement.
 */
#include "model/position_hash.h"

#include <array>

namespace tf::model {

namespace {

constexpr uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

constexpr int kCardBytes = 128;  // rank, suit and face fit in seven bits
using Keys = std::array<std::array<uint64_t, kCardBytes>, kColumnCapacity>;

constexpr Keys makeKeys() {
    Keys k{};
    uint64_t x = 0x243F6A8885A308D3ull;
    for (auto& place : k) {
        for (uint64_t& key : place) {
            x += 0x9E3779B97F4A7C15ull;
            key = mix(x);
        }
    }
    return k;
}

constexpr Keys kKeys = makeKeys();

}  // namespace

uint64_t PositionHash::cardKey(int index, Card c) {
    // The index must stay below kColumnCapacity, 5 + 6 * 13 = 83; the mask keeps the byte within
    // the 128 keys of a place.
    return kKeys[size_t(index)][c.byte() & (kCardBytes - 1)];
}

uint64_t PositionHash::columnSum(const Column& c) {
    uint64_t sum = 0;
    for (int i = 0; i < c.size(); ++i) sum += cardKey(i, c.at(i));
    return sum;
}

uint64_t PositionHash::mixColumn(uint64_t sum, int index, bool ordered) {
    const uint64_t place = ordered ? mix(0xB7E151628AED2A6Bull + uint64_t(index)) : 0;
    return mix((sum + place) ^ 0x6A09E667F3BCC909ull);
}

uint64_t PositionHash::combine(uint64_t columnSum, int dealsLeft) {
    return columnSum + mix(0x9E3779B97F4A7C15ull + static_cast<uint64_t>(dealsLeft));
}

uint64_t PositionHash::of(const Position& p, bool exact) {
    uint64_t sum = 0;
    for (int i = 0; i < kColumns; ++i) sum += column(p.column(i), i, exact && p.dealsLeft() > 0);
    return combine(sum, p.dealsLeft());
}

}  // namespace tf::model
