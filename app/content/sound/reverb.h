#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tf::sound {

// A cheap room: four damped feedback combs in parallel, then two allpasses. `spread` offsets
// the delay lines so that a second instance decorrelates a stereo pair.
class Reverb {
  public:
    Reverb(int sampleRate, float roomSize, float damping, int spread = 0);

    // The wet signal for one input sample.
    float process(float in);

  private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };

    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
    float feedback_;
    float damping_;
};

// Adds the room to `x` in place, `wet` parts of reverb to one part of the dry signal.
void addReverb(std::vector<float>& x, int sampleRate, float roomSize, float damping, float wet,
               int spread = 0);

}  // namespace tf::sound
