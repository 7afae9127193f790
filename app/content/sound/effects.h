#pragma once

#include <string_view>

#include "platform/audio/audio_clip.h"

namespace tf::sound {

constexpr int kEffectSampleRate = 44100;

// Synthesises the effect of that name ("click", "hint", "shuffle", ...); throws
// std::out_of_range for a name it does not know.
pf::AudioClip synthesiseEffect(std::string_view name);

}  // namespace tf::sound
