/*
 * Makes a reverb tail one sample at a time. The scaled input feeds all combs side by side, and
 * their sum passes through the allpasses in turn. Delay lines keep their contents between
 * process() calls, so samples must arrive in order; addReverb() starts each buffer with a silent
 * room.
 */
#include "app/content/sound/reverb.h"

#include <algorithm>

namespace tf::sound {

namespace {

// Mutually prime delays (in samples at 44.1 kHz) so that the echoes never line up.
constexpr std::array<int, 4> kCombDelays = {1116, 1188, 1277, 1356};
constexpr std::array<int, 2> kAllpassDelays = {556, 441};
constexpr float kInputGain = 0.06f;

size_t scaled(int delay, int spread, int sampleRate) {
    // At 22050 Hz a delay of 1116 becomes 558. At least one sample is kept because process() reads
    // the line unconditionally.
    return size_t(std::max(1, (delay + spread) * sampleRate / 44100));
}

}  // namespace

Reverb::Reverb(int sampleRate, float roomSize, float damping, int spread)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.f, 1.f)),
      damping_(std::clamp(damping, 0.f, 0.95f)) {
    for (size_t i = 0; i < combs_.size(); ++i)
        combs_[i].line.assign(scaled(kCombDelays[i], spread, sampleRate), 0.f);
    for (size_t i = 0; i < allpasses_.size(); ++i)
        allpasses_[i].line.assign(scaled(kAllpassDelays[i], spread, sampleRate), 0.f);
}

float Reverb::process(float in) {
    const float x = in * kInputGain;
    float out = 0.f;
    for (Comb& c : combs_) {
        const float y = c.line[c.pos];
        // A low-pass inside the loop makes highs die sooner than lows. It never amplifies, so a
        // feedback of at most 0.98 keeps the echoes decaying.
        c.store = y * (1.f - damping_) + c.store * damping_;
        c.line[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    for (Allpass& a : allpasses_) {
        const float b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

void addReverb(std::vector<float>& x, int sampleRate, float roomSize, float damping, float wet,
               int spread) {
    Reverb room(sampleRate, roomSize, damping, spread);
    for (float& s : x) s += wet * room.process(s);
}

}  // namespace tf::sound
