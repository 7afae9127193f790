#pragma once

#include <cstdint>

namespace tf::art {

// Deterministic value noise for textures (felt, wood, stone): the same seed gives the same
// picture on every run.
class Noise {
  public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    // Uniform in [0, 1) for integer lattice points.
    float hash(int x, int y) const;
    // Smooth noise in [0, 1) with features about one unit apart.
    float value(float x, float y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; in [0, 1).
    float fbm(float x, float y, int octaves) const;

  private:
    uint32_t seed_;
};

}  // namespace tf::art
