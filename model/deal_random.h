#pragma once

#include <cstdint>

namespace tf::model {

// The generator behind deal numbers: xoshiro256** seeded through SplitMix64, and an unbiased
// bounded draw (Lemire's multiply and reject). Written out here so that a number means the
// same deal with every compiler and standard library.
class DealRandom {
  public:
    explicit DealRandom(uint64_t seed);

    uint64_t next();
    // Uniform in [0, n); n > 0.
    uint32_t below(uint32_t n);

  private:
    uint64_t s_[4];
};

}  // namespace tf::model
