/*
 * Value noise in three steps: hash gives each lattice corner a fixed number, value blends the four
 * corners around a point, and fbm sums value at finer and finer scales. The seed is the only
 * state, so results do not depend on the order of calls.
 */
#include "app/content/art/noise.h"

#include <cmath>

namespace tf::art {

float Noise::hash(int x, int y) const {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed_ * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0x1000000);
}

float Noise::value(float x, float y) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = hash(ix, iy), b = hash(ix + 1, iy);
    const float c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::fbm(float x, float y, int octaves) const {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y) * amp;
        norm += amp;
        amp *= 0.5f;
        // Rotate a little between octaves so the lattice does not show.
        const float nx = x * 1.6f + y * 1.2f + 17.f;
        const float ny = -x * 1.2f + y * 1.6f + 31.f;
        x = nx;
        y = ny;
    }
    // Dividing by the total weight (0.875 for three octaves) keeps the sum in range. Octaves must
    // be at least 1, or norm stays 0.
    return sum / norm;
}

}  // namespace tf::art
