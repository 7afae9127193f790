#include "platform/audio/audio_clip.h"

#include <atomic>

namespace pf {

namespace {
// Ids are never reused, so a device's cache keyed by them cannot mistake a new clip for a
// destroyed one.
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : id_(nextClipId.fetch_add(1)),
      name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels) {}

}  // namespace pf
