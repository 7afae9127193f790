#include "model/position_hash.h"

#include <cstring>
#include <span>

namespace tf::model {

namespace {

constexpr uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

}  // namespace

uint64_t PositionHash::column(const Column& c) {
    static_assert(sizeof(Card) == 1);
    const std::span<const Card> cards = c.cards();
    const auto* bytes = reinterpret_cast<const unsigned char*>(cards.data());
    const size_t n = cards.size();
    uint64_t h = 0x9E3779B97F4A7C15ull * (n + 1);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < n; ++k) tail |= uint64_t(bytes[i + k]) << (8 * k);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return mix(h);
}

uint64_t PositionHash::combine(uint64_t columnSum, int dealsLeft) {
    return columnSum + mix(0x9E3779B97F4A7C15ull + static_cast<uint64_t>(dealsLeft));
}

uint64_t PositionHash::of(const Position& p) {
    uint64_t sum = 0;
    for (int i = 0; i < kColumns; ++i) sum += column(p.column(i));
    return combine(sum, p.dealsLeft());
}

}  // namespace tf::model
