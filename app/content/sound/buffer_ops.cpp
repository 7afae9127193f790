#include "app/content/sound/buffer_ops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::sound {

namespace {

int16_t quantise(float v) {
    const float s = std::round(std::clamp(v, -1.f, 1.f) * 32767.f);
    return int16_t(s);
}

float raisedCosine(size_t i, size_t n) {
    return float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(n)));
}

}  // namespace

float dbToGain(float db) {
    return std::pow(10.f, db / 20.f);
}

size_t samplesFor(double seconds, int sampleRate) {
    return seconds > 0 ? size_t(std::lround(seconds * sampleRate)) : 0;
}

float peakOf(const Buffer& x) {
    float p = 0.f;
    for (float s : x) p = std::max(p, std::fabs(s));
    return p;
}

float rmsOf(const Buffer& x) {
    if (x.empty()) return 0.f;
    double sum = 0;
    for (float s : x) sum += double(s) * s;
    return float(std::sqrt(sum / double(x.size())));
}

void applyGain(Buffer& x, float gain) {
    for (float& s : x) s *= gain;
}

void removeDc(Buffer& x) {
    if (x.empty()) return;
    double sum = 0;
    for (float s : x) sum += s;
    const float mean = float(sum / double(x.size()));
    for (float& s : x) s -= mean;
}

void fadeIn(Buffer& x, size_t n) {
    n = std::min(n, x.size());
    for (size_t i = 0; i < n; ++i) x[i] *= raisedCosine(i, n);
}

void fadeOut(Buffer& x, size_t n) {
    n = std::min(n, x.size());
    const size_t first = x.size() - n;
    for (size_t i = 0; i < n; ++i) x[first + i] *= raisedCosine(n - 1 - i, n);
}

void normalisePeak(Buffer& x, float peak) {
    const float p = peakOf(x);
    if (p > 0.f) applyGain(x, peak / p);
}

void normaliseLevel(Buffer& x, float rms, float peakCeiling) {
    const float r = rmsOf(x);
    const float p = peakOf(x);
    if (r <= 0.f || p <= 0.f) return;
    applyGain(x, std::min(rms / r, peakCeiling / p));
}

void limitPeaks(Buffer& x, float ceiling, int sampleRate) {
    const size_t n = x.size();
    const size_t reach = std::max<size_t>(1, samplesFor(0.004, sampleRate));
    // The least gain needed anywhere within `reach` of each sample (a running minimum, by
    // minima of blocks from the left and from the right)...
    std::vector<float> need(n, 1.f);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const float a = std::fabs(x[i]);
        if (a > ceiling) {
            need[i] = ceiling / a;
            any = true;
        }
    }
    if (!any) return;
    const size_t width = 2 * reach + 1;
    std::vector<float> fromLeft(need), fromRight(need);
    for (size_t first = 0; first < n; first += width) {
        const size_t end = std::min(n, first + width);
        for (size_t i = first + 1; i < end; ++i)
            fromLeft[i] = std::min(fromLeft[i], fromLeft[i - 1]);
        for (size_t i = end - 1; i > first; --i)
            fromRight[i - 1] = std::min(fromRight[i - 1], fromRight[i]);
    }
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i > reach ? i - reach : 0, hi = std::min(n - 1, i + reach);
        gain[i] = std::min(fromRight[lo], fromLeft[hi]);
    }
    // ...averaged over the same reach: every window averaged contains the peak's own minimum,
    // so the smoothed gain never exceeds what a peak needs.
    std::vector<double> sum(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + gain[i];
    const float let = float(1.0 - std::exp(-1.0 / (0.08 * sampleRate)));
    float g = 1.f;
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i > reach ? i - reach : 0, hi = std::min(n, i + reach + 1);
        const float smooth = float((sum[hi] - sum[lo]) / double(hi - lo));
        g = std::min(smooth, g + (1.f - g) * let);
        x[i] *= g;
    }
}

std::vector<int16_t> toPcm(const Buffer& mono) {
    std::vector<int16_t> out(mono.size());
    std::transform(mono.begin(), mono.end(), out.begin(), quantise);
    return out;
}

std::vector<int16_t> toPcm(const Buffer& left, const Buffer& right) {
    const size_t n = std::min(left.size(), right.size());
    std::vector<int16_t> out(2 * n);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = quantise(left[i]);
        out[2 * i + 1] = quantise(right[i]);
    }
    return out;
}

}  // namespace tf::sound
