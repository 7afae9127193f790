#pragma once

#include <cstdint>
#include <random>

namespace pf {

// Uniform random numbers. The game's global generator lives in the platform context; code that
// needs a freshly seeded generator makes one with entropySeed().
class Random {
  public:
    explicit Random(uint64_t seed = entropySeed()) : engine_(seed) {}

    void seed(uint64_t s) { engine_.seed(s); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive + 1) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    // Float in [min, max).
    float range(float min, float max) {
        std::uniform_real_distribution<float> d(min, max);
        return d(engine_);
    }
    float value() { return range(0.f, 1.f); }
    std::mt19937_64& engine() { return engine_; }

    // A seed that differs between two calls in the same clock tick: the high-resolution clock
    // mixed with the system's random device and a per-process counter.
    static uint64_t entropySeed();

  private:
    std::mt19937_64 engine_;
};

}  // namespace pf
