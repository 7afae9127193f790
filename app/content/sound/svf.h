/*
 * Splits a signal into low, band and high parts that share two state values. set() replaces only
 * the coefficients, so the cutoff can move between process() calls without a restart. Before the
 * first set(), the input comes out unchanged as high.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::sound {

// State-variable filter (trapezoidal form): stays stable while its cutoff sweeps every sample,
// which the whooshes and whistles need.
class Svf {
  public:
    struct Out {
        float low;
        float band;
        float high;
    };

    Svf() = default;
    Svf(float cutoffHz, float q, float sampleRate) { set(cutoffHz, q, sampleRate); }

    void set(float cutoffHz, float q, float sampleRate) {
        // The tangent below grows without limit towards half the sample rate, so the cutoff stops
        // short of it.
        const float fc = std::clamp(cutoffHz, 10.f, 0.45f * sampleRate);
        const float g = float(std::tan(std::numbers::pi * double(fc) / double(sampleRate)));
        k_ = 1.f / q;
        a1_ = 1.f / (1.f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out process(float v0) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.f * v1 - ic1_;
        ic2_ = 2.f * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2};
    }

  private:
    float k_ = 1.f, a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
    float ic1_ = 0.f, ic2_ = 0.f;
};

}  // namespace tf::sound
