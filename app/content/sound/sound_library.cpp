/*
 * Holds the effects in a list searched by name and the music in slots picked by index, which start
 * out null.
 */
#include "app/content/sound/sound_library.h"

#include <stdexcept>
#include <string>

#include "app/content/sound/effects.h"
#include "app/content/sound/music.h"

namespace tf::sound {

SoundLibrary::SoundLibrary() : music_(size_t(musicTrackCount())) {
    clips_.reserve(kClipNames.size());
    for (std::string_view name : kClipNames) clips_.push_back(synthesiseEffect(name));
}

SoundLibrary::~SoundLibrary() = default;

const pf::AudioClip& SoundLibrary::clip(std::string_view name) const {
    for (const pf::AudioClip& c : clips_)
        if (c.name() == name) return c;
    throw std::out_of_range("no sound clip named " + std::string(name));
}

int SoundLibrary::musicCount() const {
    return int(music_.size());
}

const pf::AudioClip& SoundLibrary::music(int i) {
    if (i < 0 || i >= musicCount()) throw std::out_of_range("no music track " + std::to_string(i));
    std::unique_ptr<pf::AudioClip>& track = music_[size_t(i)];
    // The slot is filled only once synthesis succeeds, so after an exception the next request
    // tries again. The pointer keeps the clip's address fixed.
    if (!track) track = std::make_unique<pf::AudioClip>(synthesiseMusic(i));
    return *track;
}

}  // namespace tf::sound
