#pragma once

#include <array>
#include <cstdint>

namespace tf::sound {

// sin(2π·phase/2^32) by table: a 32-bit phase accumulator wraps for free, and the voices that
// sum thousands of partials stay cheap.
class SineTable {
  public:
    static const SineTable& get();

    float at(uint32_t phase) const {
        const uint32_t i = phase >> kFracBits;
        const float f = float(phase & kFracMask) * (1.f / float(kFracMask + 1));
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

    // Phase advance per sample for a frequency.
    static uint32_t step(double hz, double sampleRate);

  private:
    static constexpr int kBits = 12;
    static constexpr int kFracBits = 32 - kBits;
    static constexpr uint32_t kFracMask = (1u << kFracBits) - 1;

    SineTable();

    std::array<float, (1u << kBits) + 1> values_;
};

}  // namespace tf::sound
