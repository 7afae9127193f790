/*
 * Composes three short pieces and renders them to mono clips. A piece draws melodies from a
 * Composer with a fixed seed, lays them and an accompaniment out as note lists over a chord
 * progression, renders the lists into one buffer and passes that through shared mastering. The
 * order of sections in `song` and the first bars given to playMelody are written separately and
 * must change together. A call composes and renders everything again from local state, so keeping
 * the result is up to the caller.
 */
#include "app/content/sound/music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/content/sound/buffer_ops.h"
#include "app/content/sound/composer.h"
#include "app/content/sound/instrument.h"
#include "app/content/sound/reverb.h"

namespace tf::sound {

namespace {

constexpr int kRate = kMusicSampleRate;

// Bars of a piece in seconds.
struct Meter {
    double beat;  // seconds
    int beatsPerBar;
    double bar() const { return beat * beatsPerBar; }
    // Bars and beats count from zero: in the waltz, with 0.6 s beats and three to a bar, at(2, 1)
    // is 2 · 1.8 + 0.6 = 4.2 s. `beats` may run past the bar, so a melody tone can count its beat
    // from the start of the whole period.
    double at(int bar, double beats = 0) const { return bar * this->bar() + beats * beat; }
};

using Progression = std::vector<Chord>;

Progression concat(std::initializer_list<Progression> parts) {
    Progression all;
    for (const Progression& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// There is no bounds check: first + count must not exceed the progression's size. period() reads
// chords 0 to 7, so a section with a melody needs at least eight chords.
Progression slice(const Progression& p, size_t first, size_t count) {
    return Progression(p.begin() + std::ptrdiff_t(first),
                       p.begin() + std::ptrdiff_t(first + count));
}

// An eight-bar melody in two phrases: a question, then an answer that starts like it.
struct Period {
    std::vector<Tone> question;
    std::vector<Tone> answer;

    std::vector<Tone> tones(int beatsPerBar) const {
        std::vector<Tone> all = question;
        for (Tone t : answer) {
            // The answer counts beats from its own start, so it moves on by the question's four
            // bars: 16 beats in 4/4, 12 in the waltz. `t` is a copy, which leaves the stored
            // answer unshifted.
            t.beat += 4.0 * beatsPerBar;
            all.push_back(t);
        }
        return all;
    }
};

// The question comes first because the answer is built from it. The caller's cadence applies to
// the answer alone; the question stays open.
Period period(Composer& c, const Progression& chords, const MelodyStyle& style, int from,
              Cadence cadence) {
    Period p;
    p.question = c.phrase(slice(chords, 0, 4), style, from, Cadence::Open);
    p.answer = c.answer(p.question, 2, slice(chords, 4, 4), style, cadence);
    return p;
}

// A player's small unevenness, the same every time.
struct PlayerTouch {
    // time() and vel() take one draw each from this shared generator, so adding, removing or
    // reordering notes changes the unevenness of the notes played after them.
    Xorshift rng;
    double timing;  // seconds either way
    float velocity;
    // A note written at time zero could be drawn to before the start of the buffer, hence the
    // floor at 0.
    double time(double t) { return std::max(0.0, t + rng.range(-1.f, 1.f) * timing); }
    float vel(float v) { return std::clamp(v + rng.range(-velocity, velocity), 0.05f, 1.f); }
};

void playMelody(std::vector<Note>& notes, const Composer& c, const std::vector<Tone>& tones,
                const Meter& m, int firstBar, float velocity, double legato, PlayerTouch& touch) {
    for (const Tone& t : tones) {
        // The rhythm lists use multiples of half a beat, which binary floating point holds
        // exactly, so comparing the remainder with zero finds the first beat of a bar.
        const bool downbeat = std::fmod(t.beat, m.beatsPerBar) == 0;
        // `legato` stretches the sounding length without moving the next start: at 1.1 a one-beat
        // tone is held a tenth of a beat into its successor.
        notes.push_back({touch.time(m.at(firstBar, t.beat)), t.beats * m.beat * legato,
                         float(c.midi(t.degree)), touch.vel(velocity * (downbeat ? 1.f : 0.88f))});
    }
}

// Mix, room, level, and a fade over the last bar.
pf::AudioClip master(std::string name, Buffer mix, float wet, float room, double fadeSeconds) {
    // The room goes on first so that its tail is faded with the notes. The level is measured after
    // the fades, and the limiter comes last because the gain can lift peaks over the ceiling.
    addReverb(mix, kRate, room, 0.5f, wet);
    removeDc(mix);
    fadeIn(mix, samplesFor(0.01, kRate));
    fadeOut(mix, samplesFor(fadeSeconds, kRate));
    // Music sits under the effects: about -12 dBFS RMS, the loudest strikes held under -1 dBFS.
    const float rms = dbToGain(-12.f), ceiling = dbToGain(-1.f);
    // A mix with an RMS of 0.1 is raised by about 0.251 / 0.1 = 2.5. The floor of 1e-9 avoids
    // dividing by zero on a silent mix.
    applyGain(mix, rms / std::max(rmsOf(mix), 1e-9f));
    limitPeaks(mix, ceiling, kRate);
    return pf::AudioClip(std::move(name), toPcm(mix), kRate, 1);
}

// Takes the buffer by value and hands it back, so one mix can be moved through several voices.
// Notes add into it, so the list need not be in time order. The caller fixes the length, and it
// must leave room for the last notes to ring.
Buffer render(const Timbre& timbre, const std::vector<Note>& notes, Buffer mix) {
    Instrument voice(timbre, kRate);
    for (const Note& n : notes) voice.play(mix, n);
    return mix;
}

// ---- A soft piano rolling arpeggios in G major ----

Timbre piano() {
    Timbre t;
    // The fundamental twice: a quick first fall then a long ring, as struck strings do.
    t.partials = {{1.f, 0.55f, 0.35f}, {1.f, 0.45f, 1.6f},  {2.f, 0.45f, 0.7f},
                  {3.f, 0.25f, 0.5f},  {4.f, 0.13f, 0.4f},  {5.f, 0.08f, 0.32f},
                  {6.f, 0.05f, 0.26f}, {7.f, 0.025f, 0.22f}};
    t.attack = 0.003f;
    // At middle C the two fundamentals get time constants of 0.35 · 1.6 = 0.56 s and 1.6 · 1.6 =
    // 2.56 s.
    t.decay = 1.6f;
    t.decayKeyTrack = 0.6f;
    t.release = 0.14f;
    t.inharmonicity = 0.0003f;
    t.velocityBrightness = 1.f;
    return t;
}

pf::AudioClip pianoPiece() {
    Composer c(55, 4, 0x9A110u);
    const Meter m{60.0 / 76.0, 4};
    const Chord I{0}, ii{1}, IV{3}, V{4}, vi{5};
    const Progression intro = {I, I}, a = {I, V, vi, IV, I, V, IV, I},
                      b = {vi, IV, I, V, vi, IV, ii, V}, outro = {IV, I};
    // 2 + 8 + 8 + 8 + 2 = 28 bars, with the sections starting at bars 2, 10 and 18.
    const Progression song = concat({intro, a, b, a, outro});
    const MelodyStyle style{{{2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2}, {4}},
                            {{4}, {1, 1, 2}, {2, 2}, {3, -1}},
                            9,
                            16};
    const std::vector<Tone> melodyA = period(c, a, style, 11, Cadence::Home).tones(4);
    const std::vector<Tone> melodyB = period(c, b, style, 12, Cadence::Open).tones(4);

    std::vector<Note> notes;
    PlayerTouch touch{Xorshift(0x70C4u), 0.006, 0.04f};
    playMelody(notes, c, melodyA, m, 2, 0.78f, 1.1, touch);
    playMelody(notes, c, melodyB, m, 10, 0.78f, 1.1, touch);
    playMelody(notes, c, melodyA, m, 18, 0.8f, 1.1, touch);

    // Left hand: root low, then up and down the chord in eighths, pedalled through the bar.
    constexpr int kPattern[8] = {0, 2, 3, 4, 5, 4, 3, 2};
    constexpr float kAccent[8] = {0.62f, 0.4f, 0.44f, 0.47f, 0.5f, 0.44f, 0.43f, 0.4f};
    const int last = int(song.size()) - 1;
    for (int bar = 0; bar < last; ++bar) {
        const Chord& ch = song[size_t(bar)];
        const int r = c.root(ch, 40);
        // Third and fifth are measured along the scale from the chord's own degree, so ii and vi
        // come out minor without a flag.
        const int third = r + c.midi(ch.degree + 2) - c.midi(ch.degree);
        const int fifth = r + c.midi(ch.degree + 4) - c.midi(ch.degree);
        const int tones[6] = {r, third, fifth, r + 12, third + 12, fifth + 12};
        const float swell = bar < 2 ? 0.85f + 0.1f * bar : 1.f;
        for (int i = 0; i < 8; ++i) {
            const double start = m.at(bar, 0.5 * i);
            // Whatever eighth a tone starts on, it lasts until 0.05 s past the bar line. For a
            // root of 43 under a major chord the bar runs 43, 50, 55, 59, 62, 59, 55, 50.
            notes.push_back({touch.time(start), m.at(bar + 1) + 0.05 - start,
                             float(tones[kPattern[i]]), touch.vel(kAccent[i] * swell)});
        }
    }
    // The last chord rolled, the melody's tonic on top.
    const int r = c.root(I, 40);
    const double end = m.at(last);
    // These fixed steps fit because the tonic triad is major: root, fifth, octave, major tenth,
    // twelfth.
    const int roll[6] = {r, r + 7, r + 12, r + 16, r + 19, c.midi(14)};
    for (int i = 0; i < 6; ++i)
        notes.push_back({end + 0.07 * i, m.bar() + 1.0, float(roll[i]), i == 5 ? 0.7f : 0.5f});

    const double total = m.at(last + 1) + 1.5;
    Buffer mix = render(piano(), notes, Buffer(samplesFor(total, kRate), 0.f));
    // The bar lasts 3.16 s, so total - end is 4.66 s; less a quarter bar, the fade takes 3.87 s
    // and begins about a beat after the last chord is struck.
    return master("musicPiano", std::move(mix), 0.3f, 0.75f, total - end - 0.25 * m.bar());
}

// ---- Electric piano over a warm pad, sevenths in F major ----

Timbre electricPiano() {
    Timbre t;
    // A soft tone with a brief bell-like tine at the strike.
    t.partials = {{1.f, 1.f, 1.f},
                  {2.f, 0.22f, 0.5f},
                  {3.f, 0.06f, 0.35f},
                  {7.f, 0.10f, 0.05f},
                  {14.f, 0.03f, 0.03f}};
    t.attack = 0.004f;
    // The partials at 7 and 14 last 0.05 and 0.03 of this, about 0.11 s and 0.07 s at middle C, so
    // the tine is gone while the fundamental still rings.
    t.decay = 2.2f;
    t.decayKeyTrack = 0.5f;
    t.release = 0.35f;
    t.tremoloHz = 4.2f;
    t.tremoloDepth = 0.18f;
    t.velocityBrightness = 1.5f;
    return t;
}

Timbre pad() {
    Timbre t;
    t.partials = {{1.f, 1.f}, {2.f, 0.32f}, {3.f, 0.12f}};
    t.attack = 0.9f;
    t.decay = 3.f;
    t.decayKeyTrack = 0.f;
    t.sustain = 0.75f;
    t.release = 0.4f;
    t.detuneCents = 4.f;
    return t;
}

Timbre bass() {
    Timbre t;
    t.partials = {{1.f, 1.f}, {2.f, 0.22f, 0.6f}, {3.f, 0.05f, 0.4f}};
    t.attack = 0.012f;
    t.decay = 2.5f;
    t.decayKeyTrack = 0.f;
    t.sustain = 0.55f;
    t.release = 0.18f;
    return t;
}

pf::AudioClip keysPiece() {
    Composer c(53, 4, 0x4E75u);
    const Meter m{60.0 / 68.0, 4};
    const Chord I{0, true}, ii{1, true}, iii{2, true}, IV{3, true}, V{4, true}, vi{5, true};
    const Progression intro = {I, IV}, a = {I, iii, IV, V, vi, ii, V, I},
                      b = {IV, V, iii, vi, IV, iii, ii, V}, outro = {IV, I};
    const Progression song = concat({intro, a, b, a, outro});
    const MelodyStyle style{
        {{2, 2}, {3, 1}, {-1, 1, 2}, {1, 1, 2}, {4}, {-2, 1, 1}}, {{4}, {2, 2}, {3, -1}}, 7, 15};
    const std::vector<Tone> melodyA = period(c, a, style, 9, Cadence::Home).tones(4);
    const std::vector<Tone> melodyB = period(c, b, style, 11, Cadence::Open).tones(4);

    std::vector<Note> keys, padNotes, bassNotes;
    PlayerTouch touch{Xorshift(0x70C5u), 0.008, 0.05f};
    playMelody(keys, c, melodyA, m, 2, 0.62f, 1.05, touch);
    playMelody(keys, c, melodyB, m, 10, 0.62f, 1.05, touch);
    playMelody(keys, c, melodyA, m, 18, 0.64f, 1.05, touch);

    const int last = int(song.size()) - 1;
    for (int bar = 0; bar <= last; ++bar) {
        const Chord& ch = song[size_t(bar)];
        const bool final = bar == last;
        const double hold = final ? m.bar() + 0.5 : m.bar() + 0.1;
        // The pad leaves the root to the bass.
        const int rootClass = c.midi(ch.degree) % 12;
        // Comparing notes modulo 12 drops the root in whatever octave the voicing puts it.
        for (int note : c.voicing(ch, 62))
            if (note % 12 != rootClass) padNotes.push_back({m.at(bar), hold, float(note), 0.34f});
        // A gentle chord on the one, rolled a little, lower than the tune.
        int k = 0;
        for (int note : c.voicing(ch, 57))
            keys.push_back(
                {touch.time(m.at(bar) + 0.02 * k++), 2 * m.beat, float(note), touch.vel(0.34f)});
        const int r = c.root(ch, 36);
        bassNotes.push_back({m.at(bar), final ? hold : 2.8 * m.beat, float(r), 0.6f});
        // Beat 3 is the bar's fourth, 0.2 of a beat after the root lets go. Seven semitones make
        // the right fifth for the degrees used here, 0 to 5; a chord on degree 6 of a major scale
        // would need six.
        if (!final) bassNotes.push_back({m.at(bar, 3), 0.9 * m.beat, float(r + 7), 0.45f});
    }

    const double end = m.at(last);
    const double total = m.at(last + 1) + 2.0;
    Buffer mix(samplesFor(total, kRate), 0.f);
    mix = render(electricPiano(), keys, std::move(mix));
    mix = render(bass(), bassNotes, std::move(mix));
    // The pad gets a buffer of its own so that it can be scaled before it joins the mix. Taking
    // mix.size() keeps the loop below in range of both buffers.
    Buffer padMix = render(pad(), padNotes, Buffer(mix.size(), 0.f));
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += 0.55f * padMix[i];
    return master("musicKeys", std::move(mix), 0.32f, 0.8f, total - end - 0.2 * m.bar());
}

// ---- A music-box waltz in D major ----

Timbre musicBox() {
    Timbre t;
    // A plucked steel tooth: the fundamental, a weak twelfth and the tooth's own bright mode.
    t.partials = {{1.f, 1.f, 1.f}, {3.f, 0.14f, 0.4f}, {6.27f, 0.12f, 0.12f}, {9.4f, 0.04f, 0.07f}};
    t.attack = 0.0015f;
    t.decay = 0.9f;
    t.decayKeyTrack = 0.35f;
    t.release = 0.6f;
    t.velocityBrightness = 0.8f;
    return t;
}

pf::AudioClip waltzPiece() {
    Composer c(62, 3, 0x3A172u);
    const Meter m{0.6, 3};
    const Chord I{0}, ii{1}, IV{3}, V{4}, vi{5};
    const Progression intro = {I, I}, a = {I, IV, V, I, vi, ii, V, I},
                      b = {IV, I, V, vi, IV, I, ii, V}, b2 = {IV, I, V, vi, IV, ii, V, I},
                      outro = {V, I};
    const Progression song = concat({intro, a, a, b, b2, a, outro});
    const MelodyStyle style{{{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {3}, {1, 2}}, {{3}, {1, 2}}, 7, 16};
    // The second time round the tune keeps its question and finds a new answer.
    const Period periodA = period(c, a, style, 11, Cadence::Home);
    Period periodA2 = periodA;
    // Only the copy's answer is replaced: periodA must stay whole, as its melody comes back at bar
    // 34.
    periodA2.answer = c.answer(periodA.question, 2, slice(a, 4, 4), style, Cadence::Home);
    const std::vector<Tone> melodyA = periodA.tones(3), melodyA2 = periodA2.tones(3);
    const std::vector<Tone> melodyB = period(c, b, style, 12, Cadence::Open).tones(3);
    const std::vector<Tone> melodyB2 = period(c, b2, style, 12, Cadence::Home).tones(3);

    std::vector<Note> notes;
    PlayerTouch touch{Xorshift(0x70C6u), 0.005, 0.05f};
    playMelody(notes, c, melodyA, m, 2, 0.75f, 1.6, touch);
    playMelody(notes, c, melodyA2, m, 10, 0.75f, 1.6, touch);
    playMelody(notes, c, melodyB, m, 18, 0.75f, 1.6, touch);
    playMelody(notes, c, melodyB2, m, 26, 0.75f, 1.6, touch);
    playMelody(notes, c, melodyA, m, 34, 0.78f, 1.6, touch);

    // Oom-pah-pah: the root on the one, the upper chord tones on two and three.
    const int last = int(song.size()) - 1;
    for (int bar = 0; bar < last; ++bar) {
        const Chord& ch = song[size_t(bar)];
        notes.push_back({touch.time(m.at(bar)), m.bar(), float(c.root(ch, 50)), touch.vel(0.55f)});
        const int rootClass = c.midi(ch.degree) % 12;
        for (int beat = 1; beat <= 2; ++beat)
            for (int note : c.voicing(ch, 70))
                if (note % 12 != rootClass)
                    notes.push_back(
                        {touch.time(m.at(bar, beat)), m.beat, float(note), touch.vel(0.32f)});
    }
    const double end = m.at(last);
    // These are scale degrees, not semitones: 2 and 4 give the third and fifth, 7 and 14 the tonic
    // one and two octaves up.
    const int roll[5] = {c.root(I, 50), c.midi(2), c.midi(4), c.midi(7), c.midi(14)};
    for (int i = 0; i < 5; ++i)
        notes.push_back({end + 0.09 * i, m.bar() + 1.0, float(roll[i]), i == 4 ? 0.75f : 0.5f});

    const double total = m.at(last + 1) + 1.8;
    Buffer mix = render(musicBox(), notes, Buffer(samplesFor(total, kRate), 0.f));
    return master("musicWaltz", std::move(mix), 0.35f, 0.65f, total - end - 0.2 * m.bar());
}

using Piece = pf::AudioClip (*)();
// A track's index is its position here, so a piece put in front of others renumbers them. The
// track count follows the array.
constexpr Piece kPieces[] = {pianoPiece, keysPiece, waltzPiece};

}  // namespace

int musicTrackCount() {
    return int(std::size(kPieces));
}

pf::AudioClip synthesiseMusic(int index) {
    if (index < 0 || index >= musicTrackCount())
        throw std::out_of_range("no music track " + std::to_string(index));
    return kPieces[index]();
}

}  // namespace tf::sound
