/*
 * Holds the samples of one sound with the rate and channel count that turn them into a duration,
 * readable but without setters after construction.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// A sound in memory: interleaved signed 16-bit samples.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = 44100, int channels = 2);

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // One frame is a sample per channel: 88200 samples in 2 channels give 44100 frames; a leftover
    // partial frame is not counted.
    size_t frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    // Length in seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / float(sampleRate_) : 0.f; }

private:
    uint64_t id_;
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
    int channels_;
};

}  // namespace pf
