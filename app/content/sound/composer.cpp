/*
 * Builds melodies as scale degrees, bar by bar over a list of chords, and turns degrees into Midi
 * pitches for melody, bass and chord voicings. A new phrase and an answer both end in the same
 * walk, which picks a rhythm for each bar and moves from the previous note. The random generator
 * and the melodic direction persist between calls, so the order of calls shapes the music a seed
 * gives.
 */
#include "app/content/sound/composer.h"

#include <algorithm>
#include <array>

namespace tf::sound {

namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

// Rounds down for negative degrees too, where plain division rounds towards zero: floorDiv(-1, 7)
// is -1 and floorMod(-1, 7) is 6. The divisor must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int floorMod(int a, int b) {
    return a - b * floorDiv(a, b);
}

}  // namespace

Composer::Composer(int tonicMidi, int beatsPerBar, uint32_t seed)
    : tonic_(tonicMidi), beatsPerBar_(beatsPerBar), rng_(seed) {}

// With tonic 60, degree 8 gives 60 + 12 + 2 = 74 and degree -1 gives 60 - 12 + 11 = 59.
int Composer::midi(int degree) const {
    return tonic_ + 12 * floorDiv(degree, 7) + kMajor[size_t(floorMod(degree, 7))];
}

bool Composer::inChord(int degree, const Chord& chord) const {
    const int step = floorMod(degree - chord.degree, 7);
    return step == 0 || step == 2 || step == 4 || (chord.seventh && step == 6);
}

int Composer::nearestChordTone(int degree, const Chord& chord, int dir, int low, int high) const {
    const int first = dir >= 0 ? 1 : -1;
    for (int offset = 0; offset <= 7; ++offset) {
        for (int sign : {first, -first}) {
            const int d = degree + sign * offset;
            if (d >= low && d <= high && inChord(d, chord)) return d;
        }
    }
    // Reached only if the range holds no chord tone within seven degrees, so the result may lie
    // outside the chord.
    return std::clamp(degree, low, high);
}

int Composer::root(const Chord& chord, int low) const {
    return low + floorMod(midi(chord.degree) - low, 12);
}

// Folds each tone into one octave around the centre, so inversions arise by themselves: around 60,
// the tones 60, 64 and 67 become 55, 60 and 64.
std::vector<int> Composer::voicing(const Chord& chord, int centre) const {
    std::vector<int> notes;
    const int count = chord.seventh ? 4 : 3;
    for (int i = 0; i < count; ++i)
        notes.push_back(centre - 6 + floorMod(midi(chord.degree + 2 * i) - (centre - 6), 12));
    std::sort(notes.begin(), notes.end());
    return notes;
}

std::vector<Tone> Composer::phrase(const std::vector<Chord>& chords, const MelodyStyle& style,
                                   int from, Cadence cadence) {
    std::vector<Tone> out;
    direction_ = rng_.chance(0.5f) ? 1 : -1;
    walk(chords, 0, style, from, cadence, out);
    return out;
}

std::vector<Tone> Composer::answer(const std::vector<Tone>& model, int keepBars,
                                   const std::vector<Chord>& chords, const MelodyStyle& style,
                                   Cadence cadence) {
    std::vector<Tone> out;
    const double keepBeats = double(keepBars * beatsPerBar_);
    // Selection is by start time, so a kept note may ring past the kept bars. The new bars go on
    // from its degree, or from mid-range if nothing was kept.
    for (const Tone& t : model)
        if (t.beat < keepBeats) out.push_back(t);
    const int from = out.empty() ? (style.low + style.high) / 2 : out.back().degree;
    walk(chords, size_t(keepBars), style, from, cadence, out);
    return out;
}

void Composer::walk(const std::vector<Chord>& chords, size_t firstBar, const MelodyStyle& style,
                    int degree, Cadence cadence, std::vector<Tone>& out) {
    for (size_t bar = firstBar; bar < chords.size(); ++bar) {
        const bool lastBar = bar + 1 == chords.size();
        const auto& pool = lastBar ? style.endings : style.bars;
        const std::vector<double>& rhythm = pool[size_t(rng_.below(int(pool.size())))];
        const Chord& chord = chords[bar];
        // The cadence belongs to the last sounding note, even if a rest follows. In a bar of rests
        // the index stays out of reach and no cadence is written.
        size_t lastNote = rhythm.size();
        for (size_t j = 0; j < rhythm.size(); ++j)
            if (rhythm[j] > 0) lastNote = j;

        double at = 0;
        for (size_t j = 0; j < rhythm.size(); ++j) {
            const double beats = rhythm[j];
            if (beats < 0) {
                at -= beats;
                continue;
            }
            int next;
            if (lastBar && j == lastNote) {
                if (cadence == Cadence::Home) {
                    // The tonic nearest to where the line is, inside the range.
                    next = 7 * floorDiv(degree + 3, 7);
                    // Within a range of seven or more degrees, one octave's shift is enough to
                    // bring the tonic back inside.
                    if (next > style.high) next -= 7;
                    if (next < style.low) next += 7;
                } else {
                    next = nearestChordTone(degree, chord, direction_, style.low, style.high);
                }
            } else {
                // Close to either edge the direction is forced inwards; elsewhere it flips three
                // times in ten.
                if (degree >= style.high - 1)
                    direction_ = -1;
                else if (degree <= style.low + 1)
                    direction_ = 1;
                else if (rng_.chance(0.3f))
                    direction_ = -direction_;
                const float r = rng_.uniform();
                const int step = r < 0.08f ? 0 : r < 0.62f ? 1 : r < 0.9f ? 2 : 3;
                next = std::clamp(degree + direction_ * step, style.low, style.high);
                // The comparisons are exact, so they rely on beat lengths that add up without
                // rounding, such as halves and quarters.
                const bool strong = at == 0 || (beatsPerBar_ == 4 && at == 2) || beats >= 2;
                if (strong) next = nearestChordTone(next, chord, direction_, style.low, style.high);
                // A leap turns the line back.
                if (std::abs(next - degree) >= 3) direction_ = next > degree ? -1 : 1;
            }
            out.push_back({double(bar) * beatsPerBar_ + at, beats, next});
            degree = next;
            at += beats;
        }
    }
}

}  // namespace tf::sound
