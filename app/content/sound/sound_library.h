#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tf::sound {

// Every sound of the game, made by code. The effects are synthesised on construction (a few
// milliseconds); a music track on its first request, then kept. References stay valid for
// the library's lifetime.
class SoundLibrary {
  public:
    static constexpr std::array<std::string_view, 11> kClipNames = {
        "click",     "hint",    "hint2",    "Error",     "PopupIn",    "PopupOut",
        "cardClick", "shuffle", "shuffle2", "FireWorks", "RowComplete"};

    SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;
    SoundLibrary(SoundLibrary&&) noexcept = default;
    SoundLibrary& operator=(SoundLibrary&&) noexcept = default;
    ~SoundLibrary();

    // Throws std::out_of_range for a name not in kClipNames.
    const pf::AudioClip& clip(std::string_view name) const;

    int musicCount() const;
    // Throws std::out_of_range outside [0, musicCount()).
    const pf::AudioClip& music(int i);

  private:
    std::vector<pf::AudioClip> clips_;
    std::vector<std::unique_ptr<pf::AudioClip>> music_;
};

}  // namespace tf::sound
