#pragma once

#include "platform/audio/audio_clip.h"

namespace tf::sound {

// Music is mono at a lower rate than the effects: a track of a minute and a half stays small.
constexpr int kMusicSampleRate = 22050;

int musicTrackCount();
// Composes and renders track `index`; throws std::out_of_range outside [0, musicTrackCount()).
pf::AudioClip synthesiseMusic(int index);

}  // namespace tf::sound
