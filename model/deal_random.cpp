/*
 * Generates repeatable numbers with xoshiro256**, its four state words filled from one seed by
 * SplitMix64; the same seed and calls give the same sequence.
 */
#include "model/deal_random.h"

namespace tf::model {

namespace {

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

DealRandom::DealRandom(uint64_t seed) {
    for (uint64_t& s : s_) s = splitMix64(seed);
}

uint64_t DealRandom::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

uint32_t DealRandom::below(uint32_t n) {
    uint64_t m = uint64_t(uint32_t(next() >> 32)) * n;
    uint32_t low = uint32_t(m);
    if (low < n) {
        // This is 2^32 mod n. Redrawing lower values removes the bias: for n = 6 it is 4, so low
        // parts 0 to 3 are rejected. Zero n skips this and returns 0.
        const uint32_t threshold = uint32_t(-n) % n;
        while (low < threshold) {
            m = uint64_t(uint32_t(next() >> 32)) * n;
            low = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}

}  // namespace tf::model
