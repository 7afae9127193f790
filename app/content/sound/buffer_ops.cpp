/*
 * Measures, levels, fades, limits and converts float signals, working in place except for the
 * conversions to 16-bit samples. The peak and RMS readings supply the gains for the two
 * normalising steps, and both fades share one raised-cosine ramp. Order matters to a caller:
 * subtracting the mean can move faded ends off zero, so it belongs before the fades, and a later
 * change of gain undoes a peak set earlier.
 */
#include "app/content/sound/buffer_ops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::sound {

namespace {

// Clamping before scaling keeps an overshoot from overflowing the integer. The scale is symmetric:
// 1 gives 32767 and -1 gives -32767.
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

// Runs the ramp backwards, so the last sample is multiplied by raisedCosine(0, n), which is zero.
// A fade longer than the buffer is cut to its length.
void fadeOut(Buffer& x, size_t n) {
    n = std::min(n, x.size());
    const size_t first = x.size() - n;
    for (size_t i = 0; i < n; ++i) x[first + i] *= raisedCosine(n - 1 - i, n);
}

void normalisePeak(Buffer& x, float peak) {
    const float p = peakOf(x);
    if (p > 0.f) applyGain(x, peak / p);
}

// The smaller gain wins. With RMS 0.1, peak 0.5, target 0.2 and ceiling 0.8 the gains are 2 and
// 1.6, so 1.6 is used and the RMS ends at 0.16. Silence is left alone, which avoids dividing by
// zero.
void normaliseLevel(Buffer& x, float rms, float peakCeiling) {
    const float r = rmsOf(x);
    const float p = peakOf(x);
    if (r <= 0.f || p <= 0.f) return;
    applyGain(x, std::min(rms / r, peakCeiling / p));
}

void limitPeaks(Buffer& x, float ceiling, int sampleRate) {
    const size_t n = x.size();
    const size_t reach = std::max<size_t>(1, samplesFor(0.004, sampleRate));
    bool any = false;
    for (size_t i = 0; i < n && !any; ++i) any = std::fabs(x[i]) > ceiling;
    if (!any) return;
    // The gain each sample needs on its own, read ahead of the samples already limited.
    auto need = [&x, ceiling](size_t j) {
        const float a = std::fabs(x[j]);
        return a > ceiling ? ceiling / a : 1.f;
    };
    // The least gain needed anywhere within `reach` of each sample, as a running minimum (a
    // window of candidates, rising from its front)...
    const size_t width = 2 * reach + 2;
    // Both rings fit this width exactly: a window spans 2 * reach + 1 samples, plus one expired
    // candidate not yet dropped, or the one extra running sum that a difference needs.
    std::vector<size_t> cand(width);
    std::vector<float> candNeed(width);
    size_t head = 0, count = 0, fed = 0;
    auto gainAt = [&](size_t k) {
        for (; fed < n && fed <= k + reach; ++fed) {
            const float v = need(fed);
            while (count > 0 && candNeed[(head + count - 1) % width] >= v) --count;
            cand[(head + count) % width] = fed;
            candNeed[(head + count) % width] = v;
            ++count;
        }
        // Written as an addition because k - reach would wrap round for the first samples.
        while (count > 0 && cand[head] + reach < k) {
            head = (head + 1) % width;
            --count;
        }
        return candNeed[head];
    };
    // ...averaged over the same reach (sums from the start, of which a window's worth is kept):
    // every window averaged contains the peak's own minimum, so the smoothed gain never
    // exceeds what a peak needs.
    std::vector<double> sum(width, 0.0);
    size_t summed = 0;  // sum[summed] is the last one made
    auto sumTo = [&](size_t m) {
        for (; summed < m; ++summed)
            sum[(summed + 1) % width] = sum[summed % width] + gainAt(summed);
        return sum[m % width];
    };
    const float let = float(1.0 - std::exp(-1.0 / (0.08 * sampleRate)));
    float g = 1.f;
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i > reach ? i - reach : 0, hi = std::min(n, i + reach + 1);
        const double upper = sumTo(hi);
        const float smooth = float((upper - sum[lo % width]) / double(hi - lo));
        // The gain drops at once with the smoothed curve but recovers with an 80 ms time constant.
        g = std::min(smooth, g + (1.f - g) * let);
        x[i] *= g;
    }
}

std::vector<int16_t> toPcm(const Buffer& mono) {
    std::vector<int16_t> out(mono.size());
    std::transform(mono.begin(), mono.end(), out.begin(), quantise);
    return out;
}

// Interleaves left then right; the longer channel loses its tail.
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
