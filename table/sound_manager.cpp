#include "table/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

SoundManager* SoundManager::instance = nullptr;
bool SoundManager::startMusic = false;

void SoundManager::start() {
    LoadSoundSettings();
}

void SoundManager::PlayGameSfx(const pf::AudioClip* clip, bool loop) {
    if (!sfxGame) return;
    sfxGame->setLoop(loop);
    if (!loop) {
        sfxGame->playOneShot(clip);
        return;
    }
    sfxGame->setClip(clip);
    sfxGame->play();
}

void SoundManager::PlayUISfx(const pf::AudioClip* clip) {
    if (sfxGame) sfxGame->playOneShot(clip);
}

void SoundManager::SfxClick() {
    PlayUISfx(click);
}

void SoundManager::PlayShuffle(bool Play, bool IsDeal) {
    if (!Shuffle) return;
    Shuffle->setClip(IsDeal ? shuffle2 : shuffle);
    if (Play) {
        Shuffle->setLoop(true);
        Shuffle->play();
    } else {
        Shuffle->setLoop(false);
        Shuffle->stop();
    }
}

void SoundManager::LoadSoundSettings() {
    PlayerPrefs prefs(ctx());
    setSoundVolume(prefs.GetFloat(PrefKey::SoundVolume));
    setMusicVolume(prefs.GetFloat(PrefKey::MusicVolume));
}

void SoundManager::setMuted(bool muted) {
    muted_ = muted;
    LoadSoundSettings();
}

void SoundManager::setSoundVolume(float volume) {
    if (muted_) volume = 0.f;
    if (sfxGame) sfxGame->setVolume(volume);
    if (Shuffle) Shuffle->setVolume(volume);
    if (sfxUI) sfxUI->setVolume(volume);
}

void SoundManager::setMusicVolume(float volume) {
    if (muted_) volume = 0.f;
    if (GameMusic) GameMusic->setVolume(volume);
}

void SoundManager::update() {
    if (!startMusic || !GameMusic || music.empty() || GameMusic->isPlaying()) return;
    // At volume 0 no track is made or started: the next one begins once the music is turned up
    // (a track held at volume 0 still counts as playing, and goes on from where it was).
    if (!(GameMusic->volume() > 0.f)) return;
    // A track still being made is waited for, rather than another one started as well.
    const int k = pendingTrack_ >= 0 ? pendingTrack_
                                     : scene().random().range(0, static_cast<int>(music.size()));
    if (!music[size_t(k)] && musicSource) music[size_t(k)] = musicSource(k);
    pendingTrack_ = music[size_t(k)] ? -1 : k;
    if (!music[size_t(k)]) return;
    GameMusic->setClip(music[size_t(k)]);
    GameMusic->play();
}

}  // namespace tf
