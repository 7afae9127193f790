#include "app/content/sound/instrument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "app/content/sound/sine_table.h"

namespace tf::sound {

namespace {

// Below this a partial is inaudible under everything else (-80 dB).
constexpr float kFloor = 1e-4f;
// e^-7 is about -60 dB: far enough for a decay or release tail.
constexpr double kTailTimeConstants = 7.0;

// Four consecutive samples at once (a GCC/Clang vector type: SSE or NEON, whichever the machine
// has). The partial loops below are where music spends its time.
using Lanes = float __attribute__((vector_size(16)));

Lanes load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(float* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

// Lane k holds the value for sample i + k, so stepping four samples is one multiply per lane.
Lanes powers(double d, double scale = 1.0) {
    Lanes v;
    for (int k = 0; k < 4; ++k) v[k] = float(scale * std::pow(d, k));
    return v;
}

// x[i] *= dⁱ
void multiplyByDecay(float* x, size_t n, double d) {
    Lanes e = powers(d);
    const float d4 = float(std::pow(d, 4));
    size_t i = 0;
    for (; i + 4 <= n; i += 4, e *= d4) store(x + i, load(x + i) * e);
    for (int k = 0; i < n; ++i, ++k) x[i] *= e[k];
}

// dst[i] += (held + decaying·dⁱ)·env[i]·sin(i·ω). The sine comes from a rotation turned four
// samples at a time, with no table look-ups and no serial dependency.
void addPartial(float* dst, const float* env, size_t n, double omega, float held, float decaying,
                double d) {
    Lanes re, im;
    for (int k = 0; k < 4; ++k) {
        re[k] = float(std::cos(k * omega));
        im[k] = float(std::sin(k * omega));
    }
    Lanes e = powers(d, decaying);
    const float c4 = float(std::cos(4 * omega)), s4 = float(std::sin(4 * omega));
    const float d4 = float(std::pow(d, 4));
    size_t i = 0;
    for (size_t block = 0; i + 4 <= n; i += 4) {
        store(dst + i, load(dst + i) + (held + e) * load(env + i) * im);
        const Lanes r = re * c4 - im * s4;
        im = re * s4 + im * c4;
        re = r;
        e *= d4;
        // Rounding slowly changes the rotation's radius: pull it back to one now and then.
        if (++block == 1024) {
            block = 0;
            const Lanes g = 1.5f - 0.5f * (re * re + im * im);
            re *= g;
            im *= g;
        }
    }
    for (int k = 0; i < n; ++i, ++k) dst[i] += (held + e[k]) * env[i] * im[k];
}

}  // namespace

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Instrument::Instrument(Timbre timbre, int sampleRate)
    : timbre_(std::move(timbre)), sampleRate_(sampleRate) {}

void Instrument::play(Buffer& out, const Note& note) {
    const Timbre& t = timbre_;
    const double sr = sampleRate_;
    const size_t start = samplesFor(note.start, sampleRate_);
    if (start >= out.size() || note.velocity <= 0.f) return;

    const double f0 = midiToHz(note.midi);
    const double baseDecay = t.decay * std::pow(261.63 / f0, double(t.decayKeyTrack));
    double seconds = note.length + t.release * kTailTimeConstants;
    if (t.sustain <= 0.f) {
        float longest = 0.f;
        for (const Partial& p : t.partials) longest = std::max(longest, p.decay);
        seconds = std::min(seconds, baseDecay * longest * kTailTimeConstants);
    }
    const size_t length = std::min(out.size() - start, samplesFor(seconds, sampleRate_) + 1);

    // The envelope every partial shares: attack, release and tremolo.
    envelope_.assign(length, 1.f);
    const size_t attack = std::max<size_t>(1, samplesFor(t.attack, sampleRate_));
    {
        // Raised cosine, its cosine turned by rotation rather than called per sample.
        const double c = std::cos(std::numbers::pi / double(attack));
        const double s = std::sin(std::numbers::pi / double(attack));
        double re = 1.0, im = 0.0;
        for (size_t i = 0; i < std::min(attack, length); ++i) {
            envelope_[i] = float(0.5 - 0.5 * re);
            const double r = re * c - im * s;
            im = re * s + im * c;
            re = r;
        }
    }
    const size_t hold = samplesFor(note.length, sampleRate_);
    if (hold < length)
        multiplyByDecay(envelope_.data() + hold, length - hold,
                        std::exp(-1.0 / (std::max(t.release, 0.001f) * sr)));
    const SineTable& sine = SineTable::get();
    if (t.tremoloDepth > 0.f) {
        const uint32_t step = SineTable::step(t.tremoloHz, sr);
        uint32_t phase = 0;
        for (size_t i = 0; i < length; ++i, phase += step)
            envelope_[i] *= 1.f - t.tremoloDepth * (0.5f + 0.5f * sine.at(phase));
    }

    const double detune = std::pow(2.0, double(t.detuneCents) / 1200.0);
    for (const Partial& p : t.partials) {
        const double f =
            f0 * p.ratio * std::sqrt(1.0 + double(t.inharmonicity) * p.ratio * p.ratio);
        if (f * detune >= 0.45 * sr) continue;
        float amp = note.velocity * p.amp;
        if (t.velocityBrightness > 0.f && p.ratio > 1.f)
            amp *= std::pow(note.velocity, t.velocityBrightness * std::log2(p.ratio));
        if (amp <= kFloor) continue;

        const double tau = std::max(1e-4, baseDecay * p.decay);
        size_t end = length;
        if (t.sustain <= 0.f)
            end = std::min(end, samplesFor(tau * std::log(amp / kFloor), sampleRate_));
        const double d = std::exp(-1.0 / (tau * sr));
        const double omega = 2.0 * std::numbers::pi * f / sr;
        const float* env = envelope_.data();
        float* dst = out.data() + start;
        if (t.detuneCents > 0.f) {
            const float half = 0.5f * amp;
            addPartial(dst, env, end, omega * detune, half * t.sustain, half * (1.f - t.sustain),
                       d);
            addPartial(dst, env, end, omega / detune, half * t.sustain, half * (1.f - t.sustain),
                       d);
        } else {
            addPartial(dst, env, end, omega, amp * t.sustain, amp * (1.f - t.sustain), d);
        }
    }
}

}  // namespace tf::sound
