#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace pf {
class AudioClip;
class AudioSource;
}  // namespace pf

namespace tf {

// Every clip of the game, four sources (game effects, UI effects, the looping shuffle, music),
// the two volume settings, and music that never stops once it may start and is turned up.
class SoundManager : public pf::Component {
  public:
    static SoundManager* instance;
    ~SoundManager() override {
        if (instance == this) {
            instance = nullptr;
            startMusic = false;
        }
    }
    static bool startMusic;

    const pf::AudioClip* click = nullptr;
    const pf::AudioClip* hint = nullptr;
    const pf::AudioClip* hint2 = nullptr;
    const pf::AudioClip* Error = nullptr;
    const pf::AudioClip* PopupIn = nullptr;
    const pf::AudioClip* PopupOut = nullptr;
    const pf::AudioClip* cardClick = nullptr;
    const pf::AudioClip* shuffle = nullptr;
    const pf::AudioClip* shuffle2 = nullptr;
    const pf::AudioClip* FireWorks = nullptr;
    const pf::AudioClip* RowComplete = nullptr;
    std::vector<const pf::AudioClip*> music;
    // Makes track k when it is first picked (tracks are long; most runs play few of them).
    std::function<const pf::AudioClip*(int)> musicSource;
    pf::AudioSource* sfxGame = nullptr;
    pf::AudioSource* Shuffle = nullptr;
    pf::AudioSource* sfxUI = nullptr;
    pf::AudioSource* GameMusic = nullptr;

    void PlayGameSfx(const pf::AudioClip* clip, bool loop);
    void PlayUISfx(const pf::AudioClip* clip);
    void SfxClick();
    void PlayShuffle(bool Play, bool IsDeal);
    void LoadSoundSettings();
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    // Silences sound and music for the rest of the run, or gives them back their settings'
    // volumes; the settings themselves stay.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    void awake() override { instance = this; }
    void start() override;
    void update() override;

  private:
    bool muted_ = false;
    int pendingTrack_ = -1;  // the track picked while it is still being made
};

}  // namespace tf
