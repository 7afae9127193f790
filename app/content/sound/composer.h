#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/content/sound/xorshift.h"

namespace tf::sound {

// A chord by the scale degree of its root (0 = tonic); a seventh stacks one more third.
struct Chord {
    int degree;
    bool seventh = false;
};

// Open: the phrase stops on a tone of its last chord, asking to go on. Home: on the tonic.
enum class Cadence { Open, Home };

// A melody note: beats from the start of its phrase, pitch as a scale degree (0 = tonic,
// 7 = the tonic an octave up, negative below).
struct Tone {
    double beat;
    double beats;
    int degree;
};

// How a part's melodies move: rhythms for a bar (beats; negative = rest), rhythms for the
// phrase's last bar, and the range in scale degrees.
struct MelodyStyle {
    std::vector<std::vector<double>> bars;
    std::vector<std::vector<double>> endings;
    int low;
    int high;
};

// Writes plain tonal music in a major key from a seeded generator: melodies walk the scale
// mostly by step, land on chord tones on strong beats, and close on a cadence.
class Composer {
  public:
    Composer(int tonicMidi, int beatsPerBar, uint32_t seed);

    int beatsPerBar() const { return beatsPerBar_; }
    Xorshift& rng() { return rng_; }

    int midi(int degree) const;
    bool inChord(int degree, const Chord& chord) const;
    // The chord tone nearest to `degree` within [low, high]; ties go the way of `dir`.
    int nearestChordTone(int degree, const Chord& chord, int dir, int low, int high) const;
    // Midi pitch of the chord's root in [low, low + 12).
    int root(const Chord& chord, int low) const;
    // Midi pitches of the chord's tones, each in [centre - 6, centre + 6): a close voicing that
    // moves little from chord to chord.
    std::vector<int> voicing(const Chord& chord, int centre) const;

    // A phrase over `chords`, one per bar, starting near degree `from`.
    std::vector<Tone> phrase(const std::vector<Chord>& chords, const MelodyStyle& style, int from,
                             Cadence cadence);
    // A reply to `model`: its first `keepBars` bars note for note, then a new ending.
    std::vector<Tone> answer(const std::vector<Tone>& model, int keepBars,
                             const std::vector<Chord>& chords, const MelodyStyle& style,
                             Cadence cadence);

  private:
    void walk(const std::vector<Chord>& chords, size_t firstBar, const MelodyStyle& style,
              int degree, Cadence cadence, std::vector<Tone>& out);

    int tonic_;
    int beatsPerBar_;
    Xorshift rng_;
    int direction_ = 1;
};

}  // namespace tf::sound
