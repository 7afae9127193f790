#pragma once

#include <cstdint>

namespace tf::sound {

// A small seeded generator. Ours rather than <random>'s distributions, whose output differs
// between standard libraries: a sound must come out the same everywhere.
class Xorshift {
  public:
    explicit Xorshift(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // White noise in [-1, 1).
    float white() { return float(int32_t(next())) * (1.f / 2147483648.f); }
    // Uniform in [0, 1).
    float uniform() { return float(next() >> 8) * (1.f / 16777216.f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // Integer in [0, n).
    int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }
    bool chance(float p) { return uniform() < p; }

  private:
    uint32_t state_;
};

}  // namespace tf::sound
