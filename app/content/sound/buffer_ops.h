#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tf::sound {

// Float signals in [-1, 1] and the finishing steps every sound goes through.
using Buffer = std::vector<float>;

float dbToGain(float db);
size_t samplesFor(double seconds, int sampleRate);

float peakOf(const Buffer& x);
float rmsOf(const Buffer& x);
void applyGain(Buffer& x, float gain);
void removeDc(Buffer& x);

// Raised-cosine fades over the first / last `n` samples: the ends reach exactly zero.
void fadeIn(Buffer& x, size_t n);
void fadeOut(Buffer& x, size_t n);

void normalisePeak(Buffer& x, float peak);
// Brings the RMS to `rms`, unless that would push the peak above `peakCeiling`.
void normaliseLevel(Buffer& x, float rms, float peakCeiling);

// Holds every peak at or under `ceiling` with a smooth gain: it leans in over a few milliseconds
// before a peak (looking ahead) and lets go slowly after it.
void limitPeaks(Buffer& x, float ceiling, int sampleRate);

std::vector<int16_t> toPcm(const Buffer& mono);
std::vector<int16_t> toPcm(const Buffer& left, const Buffer& right);

}  // namespace tf::sound
