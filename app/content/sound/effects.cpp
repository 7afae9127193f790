/*
 * Synthesises short sound effects from sines and filtered noise. synthesiseEffect looks a name up,
 * runs its maker and converts the float buffer to a PCM clip. The makers layer rings, bursts or
 * chime notes into a silent buffer, or compute it sample by sample, then remove the offset, fade
 * the ends and scale the peak to kEffectPeak. Noise comes from generators with fixed seeds, so a
 * sound is the same on each call, but adding or moving one random draw changes those that follow
 * it.
 */
#include "app/content/sound/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/content/sound/buffer_ops.h"
#include "app/content/sound/instrument.h"
#include "app/content/sound/reverb.h"
#include "app/content/sound/sine_table.h"
#include "app/content/sound/svf.h"
#include "app/content/sound/xorshift.h"

namespace tf::sound {

namespace {

constexpr int kRate = kEffectSampleRate;
// Level at which a decaying sound is cut off, -80 dB. Amplitudes passed to addRing and addBurst
// must lie above it, or the logarithm that gives their length turns negative.
constexpr float kFloor = 1e-4f;
constexpr float kEffectPeak = 0.7079458f;  // -3 dBFS

Buffer silence(double seconds) {
    return Buffer(samplesFor(seconds, kRate), 0.f);
}

float attackCurve(size_t i, size_t n) {
    // Testing `i >= n` first also covers n = 0, which would otherwise divide by zero.
    return i >= n ? 1.f : float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(n)));
}

// A struck mode: a sine that decays with time constant `tau`.
void addRing(Buffer& b, double at, double hz, float amp, double tau, double attack = 0.0005) {
    const SineTable& sine = SineTable::get();
    const size_t start = samplesFor(at, kRate);
    if (start >= b.size()) return;
    // Solves amp * exp(-t / tau) = kFloor for t. With amp 1 and tau 0.011 that is 9.21 time
    // constants, about 0.10 s, so in click's 0.07 s buffer the end of the buffer cuts the ring
    // first.
    const size_t n = std::min(b.size() - start, samplesFor(tau * std::log(amp / kFloor), kRate));
    const size_t rise = samplesFor(attack, kRate);
    const uint32_t step = SineTable::step(hz, kRate);
    const float d = float(std::exp(-1.0 / (tau * kRate)));
    float e = amp;
    uint32_t phase = 0;
    // The decay runs from the first sample, even during the attack, so a long attack lowers the
    // ring's peak.
    for (size_t i = 0; i < n; ++i, phase += step, e *= d)
        b[start + i] += e * attackCurve(i, rise) * sine.at(phase);
}

enum class Band { Low, Mid };

// A burst of filtered noise: the stuff of paper, card edges and pops.
struct Burst {
    double at;
    float amp;
    // Seconds of raised-cosine rise; the decay, with time constant `tau`, starts only after it.
    double attack;
    double tau;
    float hz;
    float q = 0.8f;
    Band band = Band::Mid;
};

void addBurst(Buffer& b, Xorshift& rng, const Burst& p) {
    const size_t start = samplesFor(p.at, kRate);
    if (start >= b.size()) return;
    // The attack is added because the envelope holds its level until the rise is over. The length
    // also sets how many noise samples are drawn, so changing one burst alters the noise of later
    // ones from the same generator.
    const size_t n =
        std::min(b.size() - start, samplesFor(p.attack + p.tau * std::log(p.amp / kFloor), kRate));
    const size_t rise = std::max<size_t>(1, samplesFor(p.attack, kRate));
    Svf filter(p.hz, p.q, kRate);
    const float d = float(std::exp(-1.0 / (p.tau * kRate)));
    float e = p.amp;
    for (size_t i = 0; i < n; ++i) {
        const Svf::Out o = filter.process(rng.white());
        const float v = p.band == Band::Low ? o.low : o.band;
        b[start + i] += v * e * attackCurve(i, rise);
        if (i >= rise) e *= d;
    }
}

// Clean ends, no offset, -3 dBFS.
Buffer finish(Buffer b, double fadeInSeconds, double fadeOutSeconds) {
    // The offset goes first: taking it out after the fades would lift the ends off zero again.
    // Scaling leaves zeros at zero, so it can come last.
    removeDc(b);
    fadeIn(b, samplesFor(fadeInSeconds, kRate));
    fadeOut(b, samplesFor(fadeOutSeconds, kRate));
    normalisePeak(b, kEffectPeak);
    return b;
}

pf::AudioClip mono(std::string_view name, const Buffer& b) {
    return pf::AudioClip(std::string(name), toPcm(b), kRate, 1);
}

// A small wooden block: three inharmonic modes and a brief contact noise.
Buffer click() {
    Buffer b = silence(0.07);
    Xorshift rng(0xC11Cu);
    // The modes stand at about 1 : 2.32 : 3.59, off any harmonic series, and the higher ones die
    // sooner. After 0.011 s the first is down to 1/e and the second to 1/e².
    addRing(b, 0.0, 1040, 1.f, 0.011, 0.0006);
    addRing(b, 0.0, 2410, 0.4f, 0.0055, 0.0005);
    addRing(b, 0.0, 3730, 0.16f, 0.0028, 0.0004);
    addBurst(b, rng, {0.0, 0.5f, 0.0004, 0.0012, 2600.f, 0.9f});
    return finish(std::move(b), 0.0004, 0.012);
}

// A card lifted off the cloth: two quick snaps of bright noise over a little body.
Buffer cardClick() {
    Buffer b = silence(0.06);
    Xorshift rng(0xCA7Du);
    addBurst(b, rng, {0.0, 1.f, 0.0004, 0.0022, 3900.f, 0.7f});
    addBurst(b, rng, {0.0036, 0.55f, 0.0003, 0.0040, 2500.f, 0.9f});
    addBurst(b, rng, {0.0, 0.35f, 0.0010, 0.0080, 900.f, 0.7f, Band::Low});
    addRing(b, 0.0, 330, 0.12f, 0.007, 0.001);
    return finish(std::move(b), 0.0004, 0.012);
}

Timbre chimeTimbre() {
    Timbre t;
    t.partials = {{1.f, 1.f, 1.f},
                  {2.f, 0.26f, 0.55f},
                  {3.f, 0.09f, 0.35f},
                  {4.2f, 0.05f, 0.22f},
                  {5.4f, 0.03f, 0.15f}};
    t.attack = 0.002f;
    t.decay = 0.34f;
    // With no key tracking, high and low notes share the same base decay.
    t.decayKeyTrack = 0.f;
    t.release = 0.3f;
    // Each partial is played once above and once below its pitch; at 1318.5 Hz the two copies beat
    // about 3.8 times a second.
    t.detuneCents = 2.5f;  // a slow beat between the doubled partials: shimmer
    return t;
}

Buffer chimes(double seconds, std::initializer_list<Note> notes, float wet) {
    Buffer b = silence(seconds);
    Instrument chime(chimeTimbre(), kRate);
    // Notes add into the same buffer and may overlap; a tail that runs past the end is cut there.
    // Velocities set the balance between notes, not the loudness of the clip, which finish
    // decides.
    for (const Note& n : notes) chime.play(b, n);
    addReverb(b, kRate, 0.5f, 0.45f, wet);
    return finish(std::move(b), 0.001, 0.15);
}

Buffer hint() {
    return chimes(0.75, {{0.0, 0.6, 88.f, 0.9f}}, 0.25f);
}

Buffer hint2() {
    return chimes(0.85, {{0.0, 0.5, 83.f, 0.75f}, {0.11, 0.6, 88.f, 0.9f}}, 0.25f);
}

Buffer rowComplete() {
    // A rising C major arpeggio from G5 to C7, one note every 65 ms, each a little stronger than
    // the last.
    return chimes(0.95,
                  {{0.0, 0.6, 79.f, 0.6f},
                   {0.065, 0.6, 84.f, 0.66f},
                   {0.13, 0.6, 88.f, 0.72f},
                   {0.195, 0.6, 91.f, 0.8f},
                   {0.26, 0.7, 96.f, 0.85f}},
                  0.3f);
}

// A low, rounded "no": a few harmonics sliding down, filtered soft.
Buffer error() {
    Buffer b = silence(0.32);
    const SineTable& sine = SineTable::get();
    const size_t n = b.size();
    const size_t rise = samplesFor(0.006, kRate);
    const float d = float(std::exp(-1.0 / (0.09 * kRate)));
    constexpr std::array<float, 5> harmonics = {1.f, 0.45f, 0.28f, 0.12f, 0.07f};
    Svf soften(800.f, 0.7f, kRate);
    uint32_t phase = 0;
    float e = 1.f;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        // The pitch falls by equal ratios, passing about 119 Hz halfway. Adding up steps, rather
        // than multiplying a frequency by the time, keeps the wave continuous while the pitch
        // changes.
        phase += SineTable::step(150.0 * std::pow(95.0 / 150.0, t), kRate);
        float v = 0.f;
        for (size_t k = 0; k < harmonics.size(); ++k)
            v += harmonics[k] * sine.at(phase * uint32_t(k + 1));
        b[i] = soften.process(v * e * attackCurve(i, rise)).low;
        if (i >= rise) e *= d;
    }
    // The envelope is still at about 3 % when the buffer ends, so the fade-out is needed to close
    // it without a click.
    return finish(std::move(b), 0.001, 0.04);
}

// Air through a sweeping band-pass, with a faint tone gliding along.
Buffer whoosh(bool up) {
    Buffer b = silence(up ? 0.30 : 0.26);
    Xorshift rng(up ? 0xA1E5u : 0xA1E6u);
    const SineTable& sine = SineTable::get();
    const size_t n = b.size();
    const double loHz = 350, hiHz = 3400;
    // The falling sweep mirrors the rising one, so both are loudest at the same pitch: 0.65 of the
    // way up, about 1530 Hz.
    const double peakAt = up ? 0.65 : 0.35;
    Svf air;
    uint32_t phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        const double sweep = up ? t : 1.0 - t;
        const double hz = loHz * std::pow(hiHz / loHz, sweep);
        air.set(float(hz), 1.4f, kRate);
        // A quarter sine up and a quarter cosine down, both 1 at `peakAt`, so the squared envelope
        // has no jump there.
        const double s = t < peakAt
                             ? std::sin(0.5 * std::numbers::pi * t / peakAt)
                             : std::cos(0.5 * std::numbers::pi * (t - peakAt) / (1 - peakAt));
        const float env = float(s * s);
        phase += SineTable::step(hz * 0.25, kRate);
        b[i] = env * (air.process(rng.white()).band + 0.06f * sine.at(phase));
    }
    return finish(std::move(b), 0.003, 0.02);
}

// Rotates a loop so that it begins and ends at its quietest moment; being circular, the join
// stays exactly as smooth as any other point.
void startAtQuietest(Buffer& loop) {
    const size_t n = loop.size();
    const size_t w = samplesFor(0.002, kRate);
    if (n < 2 * w) return;
    double sum = 0;
    for (size_t i = 0; i < w; ++i) sum += std::fabs(loop[i]);
    double best = sum;
    size_t bestAt = 0;
    for (size_t i = 1; i < n; ++i) {
        // Slides the window by one sample, adding the one that enters and dropping the one that
        // leaves. The index wraps, so windows across the join are tried too.
        sum += std::fabs(loop[(i + w - 1) % n]) - std::fabs(loop[i - 1]);
        if (sum < best) {
            best = sum;
            bestAt = i;
        }
    }
    // Cuts in the middle of the quiet window, so that about 1 ms of it lies at each end of the
    // loop.
    std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t((bestAt + w / 2) % n), loop.end());
}

struct RiffleStyle {
    double seconds;
    double spacing;  // between flicks
    double jitter;   // of a spacing
    double tauLo, tauHi;
    float hzLo, hzHi;
    float body;  // the softer, duller part of each flick
    uint32_t seed;
};

// Flicks of card edges laid around a circle of time, so the clip loops without a seam.
Buffer riffle(const RiffleStyle& s) {
    const size_t n = samplesFor(s.seconds, kRate);
    Buffer loop(n, 0.f);
    Xorshift rng(s.seed);
    const int flicks = int(std::lround(s.seconds / s.spacing));
    Buffer flick;
    for (int k = 0; k < flicks; ++k) {
        // Jitter can put the first flick before zero; the index below wraps it to the end of the
        // loop.
        const double at = (k + rng.range(-float(s.jitter), float(s.jitter))) * s.spacing;
        // Two slow swells per loop: a whole number of them, so the loop stays seamless.
        const double swell = 0.8 + 0.2 * std::sin(2.0 * std::numbers::pi * 2.0 * at / s.seconds);
        const float amp = float(swell) * rng.range(0.55f, 1.f);
        const double tau = rng.range(float(s.tauLo), float(s.tauHi));
        // addBurst stops at the end of its buffer, so each flick is made on its own and then
        // copied in with wrapping, which carries its tail over the join.
        flick.assign(samplesFor(0.06, kRate), 0.f);
        addBurst(flick, rng, {0.0, amp, 0.0003, tau, rng.range(s.hzLo, s.hzHi), 0.8f});
        addBurst(flick, rng, {0.0, amp * s.body, 0.0006, tau * 2.5, 700.f, 0.7f, Band::Low});
        // A flick at -0.01 s in a 0.8 s loop lands at 0.79 s, sample 34839. The modulo catches a
        // time that rounds up to n.
        const size_t first = size_t(std::lround((at < 0 ? at + s.seconds : at) * kRate)) % n;
        for (size_t i = 0; i < flick.size(); ++i) loop[(first + i) % n] += flick[i];
    }
    // Must precede the search for the quietest moment, which compares absolute values that an
    // offset would distort.
    removeDc(loop);
    startAtQuietest(loop);
    // These fades cover just the quiet window that the rotation split between the two ends.
    fadeIn(loop, samplesFor(0.001, kRate));
    fadeOut(loop, samplesFor(0.001, kRate));
    normalisePeak(loop, kEffectPeak);
    return loop;
}

Buffer shuffle() {
    return riffle({0.8, 0.04, 0.3, 0.003, 0.007, 1800.f, 3800.f, 0.35f, 0x5107u});
}

Buffer shuffle2() {
    return riffle({0.6, 0.018, 0.25, 0.0012, 0.0024, 3500.f, 6500.f, 0.15f, 0x5108u});
}

void pan(Buffer& l, Buffer& r, const Buffer& src, size_t at, float position) {
    // Equal-power panning: the squares of the gains sum to one. Position -1 is all left, 0 gives
    // both sides 0.707, and -0.5 gives about 0.92 and 0.38. `l` and `r` must be equally long, as
    // only `l` bounds the loop.
    const double angle = 0.25 * std::numbers::pi * (std::clamp(position, -1.f, 1.f) + 1.0);
    const float gl = float(std::cos(angle)), gr = float(std::sin(angle));
    for (size_t i = 0; i < src.size() && at + i < l.size(); ++i) {
        l[at + i] += gl * src[i];
        r[at + i] += gr * src[i];
    }
}

// A rocket's rise: a gliding whistle with a little vibrato and hiss.
Buffer whistle(double seconds, double fromHz, double toHz, Xorshift& rng) {
    Buffer b = silence(seconds);
    const SineTable& sine = SineTable::get();
    const size_t n = b.size();
    const uint32_t vibratoStep = SineTable::step(7.0, kRate);
    Svf hiss;
    uint32_t phase = 0, vibrato = 0;
    for (size_t i = 0; i < n; ++i, vibrato += vibratoStep) {
        const double t = double(i) / double(n);
        // An exponential glide, 900 to 2300 Hz passing about 1439 Hz halfway, with a vibrato of
        // 0.6 % either way.
        const double hz = fromHz * std::pow(toHz / fromHz, t) * (1.0 + 0.006 * sine.at(vibrato));
        phase += SineTable::step(hz, kRate);
        hiss.set(float(hz), 6.f, kRate);
        const float env = float(std::min(1.0, t / 0.1) * (0.6 + 0.4 * t));
        b[i] = env * (0.22f * sine.at(phase) + 0.03f * sine.at(2 * phase) +
                      0.35f * hiss.process(rng.white()).band);
    }
    // The envelope ends at its loudest, so without this fade the whistle would stop with a click.
    fadeOut(b, samplesFor(0.025, kRate));
    return b;
}

// The burst, and the glitter that falls after it.
Buffer pop(Xorshift& rng) {
    Buffer b = silence(1.9);
    addBurst(b, rng, {0.0, 1.f, 0.001, 0.03, 1900.f, 0.7f, Band::Low});
    addRing(b, 0.0, 70, 0.6f, 0.08, 0.002);
    addRing(b, 0.0, 48, 0.4f, 0.12, 0.003);
    for (int k = 0; k < 45; ++k) {
        // Crowds the glitter just after the burst and thins it out: a draw of 0 gives 0.02 s, 0.5
        // about 0.30 s and 1 about 1.66 s. The factor 0.98 keeps the logarithm's argument away
        // from zero.
        const double at = std::min(1.75, 0.02 - 0.42 * std::log(1.0 - rng.uniform() * 0.98));
        if (rng.chance(0.5))
            addRing(b, at, rng.range(2500.f, 6500.f), rng.range(0.05f, 0.14f),
                    rng.range(0.02f, 0.05f), 0.001);
        else
            addBurst(b, rng, {at, rng.range(0.2f, 0.4f), 0.0002, 0.0007, 6000.f, 1.f});
    }
    return b;
}

struct Stereo {
    Buffer l, r;
};

Stereo fireworks() {
    Stereo s{silence(3.6), silence(3.6)};
    Xorshift rng(0xF1E5u);
    struct Rocket {
        double launch, rise, fromHz, toHz;
        float pan;
    };
    constexpr std::array<Rocket, 3> rockets = {{{0.05, 0.62, 900, 2300, -0.5f},
                                                {0.50, 0.70, 800, 2600, 0.45f},
                                                {1.05, 0.55, 1000, 2200, -0.1f}}};
    // The rockets share one generator, so each burst differs, and reordering them changes their
    // sound.
    for (const Rocket& k : rockets) {
        pan(s.l, s.r, whistle(k.rise, k.fromHz, k.toHz, rng), samplesFor(k.launch, kRate), k.pan);
        pan(s.l, s.r, pop(rng), samplesFor(k.launch + k.rise, kRate), k.pan);
    }
    // A last burst without a rise. Its 1.9 s run past the end of the 3.6 s buffers, where pan cuts
    // them and the long fade-out hides the cut.
    pan(s.l, s.r, pop(rng), samplesFor(2.05, kRate), 0.3f);
    addReverb(s.l, kRate, 0.7f, 0.4f, 0.35f);
    addReverb(s.r, kRate, 0.7f, 0.4f, 0.35f, 23);
    float peak = 0.f;
    for (Buffer* c : {&s.l, &s.r}) {
        removeDc(*c);
        fadeIn(*c, samplesFor(0.002, kRate));
        fadeOut(*c, samplesFor(0.35, kRate));
        // One peak for both channels: scaling each by its own would shift the rockets' places
        // between left and right.
        peak = std::max(peak, peakOf(*c));
    }
    if (peak > 0.f) {
        applyGain(s.l, kEffectPeak / peak);
        applyGain(s.r, kEffectPeak / peak);
    }
    return s;
}

struct Entry {
    std::string_view name;
    Buffer (*make)();
};

// Names match exactly, capitals included. A new mono effect needs only a row here; the stereo one
// is handled apart because `make` returns a single buffer.
constexpr std::array<Entry, 10> kMono = {{{"click", click},
                                          {"hint", hint},
                                          {"hint2", hint2},
                                          {"Error", error},
                                          {"PopupIn", [] { return whoosh(true); }},
                                          {"PopupOut", [] { return whoosh(false); }},
                                          {"cardClick", cardClick},
                                          {"shuffle", shuffle},
                                          {"shuffle2", shuffle2},
                                          {"RowComplete", rowComplete}}};

}  // namespace

pf::AudioClip synthesiseEffect(std::string_view name) {
    // Nothing is cached: each call synthesises the whole clip again.
    for (const Entry& e : kMono)
        if (e.name == name) return mono(name, e.make());
    if (name == "FireWorks") {
        const Stereo s = fireworks();
        return pf::AudioClip(std::string(name), toPcm(s.l, s.r), kRate, 2);
    }
    throw std::out_of_range("no sound effect named " + std::string(name));
}

}  // namespace tf::sound
