#pragma once

#include <vector>

#include "app/content/sound/buffer_ops.h"

namespace tf::sound {

// One sine partial of a voice, relative to the note's fundamental.
struct Partial {
    float ratio;
    float amp;
    float decay = 1.f;  // scales the voice's decay time
};

// An additive voice: a few partials under one envelope (raised-cosine attack, exponential
// decay towards `sustain`, exponential release once the note is let go).
struct Timbre {
    std::vector<Partial> partials;
    float attack = 0.004f;       // seconds
    float decay = 1.5f;          // time constant of the fundamental at middle C, seconds
    float decayKeyTrack = 0.5f;  // low notes ring longer: decay ∝ (261.6 Hz / f)^keyTrack
    float sustain = 0.f;         // 0 = struck or plucked, the note dies away by itself
    float release = 0.2f;        // time constant after the note ends, seconds
    float inharmonicity = 0.f;   // stiff strings: partial n sits at n·f·sqrt(1 + B·n²)
    float detuneCents = 0.f;     // > 0 doubles every partial, ± this far apart (chorus)
    float tremoloHz = 0.f;
    float tremoloDepth = 0.f;
    float velocityBrightness = 0.f;  // soft notes lose their upper partials
};

struct Note {
    double start;   // seconds
    double length;  // seconds until the key is let go
    float midi;     // 69 = A 440 Hz; fractions detune
    float velocity = 0.7f;
};

double midiToHz(double midi);

class Instrument {
  public:
    Instrument(Timbre timbre, int sampleRate);

    // Mixes the note into `out`; what falls past its end is cut.
    void play(Buffer& out, const Note& note);

    const Timbre& timbre() const { return timbre_; }
    int sampleRate() const { return sampleRate_; }

  private:
    Timbre timbre_;
    int sampleRate_;
    Buffer envelope_;  // reused between notes
};

}  // namespace tf::sound
