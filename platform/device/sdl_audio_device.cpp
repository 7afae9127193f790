#include "platform/device/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_clip.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf {

namespace {

constexpr int kPoolTag = 1;

int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Drivers worth trying when the user named none: only those with something to talk to.
std::string candidateDrivers() {
#ifdef __EMSCRIPTEN__
    return "emscripten";  // the page's Web Audio, started by the first press or key
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string list;
    const auto add = [&](const char* d) { list += list.empty() ? d : std::string(",") + d; };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool server = std::getenv("PULSE_SERVER") ||
                        (runtime && (fs::exists(fs::path(runtime) / "pulse/native", ec) ||
                                     fs::exists(fs::path(runtime) / "pipewire-0", ec)));
    if (server) {
        add("pipewire");
        add("pulseaudio");
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            add("alsa");
            break;
        }
    }
    return list;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    open_ = open();
    if (!open_) SDL_Log("audio: no sound, running silent");
}

bool SdlAudioDevice::open() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (!chosen || !*chosen) {
        const std::string drivers = candidateDrivers();
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // No format changes allowed: SDL converts to the hardware, clips are converted to this.
    // Buffers of 2048 frames (46 ms): soon enough for a card's sound, and the mixer's thread
    // wakes 21 times a second instead of 43, which is most of what the game costs at rest.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
        SDL_Log("audio: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    growChannels(8);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c->chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::growChannels(int voices) {
    voiceChannels_ = voices;
    const int total = voices + kOneShotChannels;
    Mix_AllocateChannels(total);
    // Voices own their channels; one-shots take any free one of the pool.
    Mix_ReserveChannels(voices);
    Mix_GroupChannels(0, voices - 1, -1);
    Mix_GroupChannels(voices, total - 1, kPoolTag);
}

namespace {

// The clip at `rate` with `channels` (1 or 2) as signed 16-bit bytes, linearly interpolated.
std::vector<uint8_t> resampled(const AudioClip& clip, int rate, int channels) {
    const size_t in = clip.frames();
    const int inCh = clip.channels();
    const double step = double(clip.sampleRate()) / double(rate);
    const size_t out = size_t(std::ceil(double(in) / step));
    if (in == 0 || out == 0 || out * size_t(channels) * 2 > size_t(INT32_MAX)) return {};
    std::vector<uint8_t> bytes(out * size_t(channels) * sizeof(int16_t));
    auto* dst = reinterpret_cast<int16_t*>(bytes.data());
    const int16_t* src = clip.samples().data();
    auto sample = [src, in, inCh, channels](size_t frame, int ch) {
        frame = std::min(frame, in - 1);
        if (inCh == 2 && channels == 1)
            return 0.5f * (float(src[frame * 2]) + float(src[frame * 2 + 1]));
        return float(src[frame * size_t(inCh) + size_t(std::min(ch, inCh - 1))]);
    };
    auto pcm = [](float v) {
        return int16_t(std::clamp(v + (v < 0.f ? -0.5f : 0.5f), -32768.f, 32767.f));
    };
    if (inCh == 1 && channels == 2 && rate == 2 * clip.sampleRate()) {
        // The common case (a track made at half the mixer's rate): every other frame is halfway.
        for (size_t i = 0; i < in; ++i) {
            const int16_t a = src[i];
            const int16_t b = i + 1 < in ? src[i + 1] : a;
            const int16_t mid = int16_t((int(a) + int(b)) / 2);
            int16_t* o = dst + i * 4;
            o[0] = o[1] = a;
            if (2 * i + 1 < out) o[2] = o[3] = mid;
        }
        return bytes;
    }
    for (size_t j = 0; j < out; ++j) {
        const double pos = double(j) * step;
        const size_t i = size_t(pos);
        const float f = float(pos - double(i));
        for (int ch = 0; ch < channels; ++ch) {
            const float a = sample(i, ch);
            dst[j * size_t(channels) + size_t(ch)] = pcm(a + (sample(i + 1, ch) - a) * f);
        }
    }
    return bytes;
}

}  // namespace

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second->chunk;
    auto c = std::make_unique<Chunk>();
    if (clip.frames() > 0 && clip.sampleRate() > 0 && clip.channels() > 0 && clip.channels() <= 8) {
        SDL_AudioCVT cvt;
        const int needed =
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels()), clip.sampleRate(),
                              format_, Uint8(channels_), frequency_);
        const size_t bytes = clip.frames() * size_t(clip.channels()) * sizeof(int16_t);
        if (needed == 0 && bytes <= size_t(INT32_MAX)) {
            // Already in the mixer's format: played where it lies (a music track is megabytes).
            auto* raw = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip.samples().data()));
            c->chunk = Mix_QuickLoad_RAW(raw, Uint32(bytes));
        } else if (needed > 0 && format_ == AUDIO_S16SYS && channels_ <= 2 &&
                   clip.channels() <= 2) {
            // Resampled here straight into a buffer of the final size: SDL's converter works
            // in a buffer many times the clip's (tens of megabytes for a music track).
            c->data = resampled(clip, frequency_, channels_);
            if (!c->data.empty())
                c->chunk = Mix_QuickLoad_RAW(c->data.data(), Uint32(c->data.size()));
        } else if (needed > 0 && bytes <= size_t(INT32_MAX / std::max(1, cvt.len_mult))) {
            c->data.resize(bytes * size_t(cvt.len_mult));
            std::memcpy(c->data.data(), clip.samples().data(), bytes);
            cvt.buf = c->data.data();
            cvt.len = int(bytes);
            if (SDL_ConvertAudio(&cvt) == 0) {
                c->data.resize(size_t(cvt.len_cvt));  // shrinks in place: the chunk's pointer holds
            } else {
                c->data.clear();
            }
            if (!c->data.empty())
                c->chunk = Mix_QuickLoad_RAW(c->data.data(), Uint32(c->data.size()));
        }
    }
    Mix_Chunk* chunk = c->chunk;
    chunks_.emplace(clip.id(), std::move(c));  // a clip that cannot play is remembered as such
    return chunk;
}

AudioDevice::Voice SdlAudioDevice::createVoice() {
    const Voice v = Voice(voices_.size());
    voices_.emplace_back();
    quiet_.createVoice();
    if (open_ && v >= voiceChannels_) growChannels(voiceChannels_ * 2);
    return v;
}

void SdlAudioDevice::wake() {
    silentFor_ = 0.f;
#ifdef __EMSCRIPTEN__
    if (!asleep_) return;
    asleep_ = false;
    EM_ASM({
        const c = Module.SDL2 && Module.SDL2.audioContext;
        if (c && c.state == 'suspended') c.resume();
    });
#endif
}

void SdlAudioDevice::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    if (!open_) return quiet_.play(voice, clip, loop, volume);
    wake();
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    v.chunk = chunkFor(clip);
    v.loop = loop;
    v.lengthMs = uint32_t(std::max(1.f, clip.length() * 1000.f));
    Mix_Volume(voice, mixVolume(volume));
    if (!v.chunk) {
        Mix_HaltChannel(voice);
        v.started = false;
        return;
    }
    v.started = Mix_PlayChannel(voice, v.chunk, loop ? -1 : 0) == voice;
    v.startTicks = SDL_GetTicks();
}

void SdlAudioDevice::stop(Voice voice) {
    if (!open_) return quiet_.stop(voice);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    voices_[size_t(voice)].started = false;
    Mix_HaltChannel(voice);
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
    if (!open_) return quiet_.isPlaying(voice);
    if (voice < 0 || voice >= Voice(voices_.size())) return false;
    const VoiceState& v = voices_[size_t(voice)];
    // A looping voice between passes (see update) still counts as playing.
    return v.started && (Mix_Playing(voice) != 0 || v.loop);
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
    if (!open_) return quiet_.setVolume(voice, volume);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    if (volume > 0.f) wake();
    Mix_Volume(voice, mixVolume(volume));
}

void SdlAudioDevice::setLoop(Voice voice, bool loop) {
    if (!open_) return quiet_.setLoop(voice, loop);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    if (v.loop == loop) return;
    v.loop = loop;
    if (!Mix_Playing(voice)) {
        v.started = false;  // what played has ended; looping it now must not bring it back
        return;
    }
    // The mixer cannot change a playing chunk's loop count: a looping pass is cut where it
    // would end, and a single pass is restarted by update() when it ends.
    if (loop) {
        Mix_ExpireChannel(voice, -1);
    } else {
        const uint32_t into = (SDL_GetTicks() - v.startTicks) % v.lengthMs;
        Mix_ExpireChannel(voice, int(v.lengthMs - into));
    }
}

void SdlAudioDevice::playOneShot(Voice voice, const AudioClip& clip, float volume) {
    if (!open_) return quiet_.playOneShot(voice, clip, volume);
    wake();
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int ch = Mix_GroupAvailable(kPoolTag);
    if (ch < 0) ch = Mix_GroupOldest(kPoolTag);
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, chunk, 0);
}

double SdlAudioDevice::secondsUntilChange() const {
    if (!open_) return quiet_.secondsUntilChange();
    double due = AudioDevice::secondsUntilChange();
    const uint32_t now = SDL_GetTicks();
    for (const VoiceState& v : voices_) {
        if (!v.started || v.loop) continue;
        const uint32_t end = v.startTicks + v.lengthMs;
        due = std::min(due, end > now ? double(end - now) / 1000.0 : 0.0);
    }
    return due;
}

void SdlAudioDevice::update(float dt) {
    if (!open_) return quiet_.update(dt);
    const uint32_t now = SDL_GetTicks();
    for (size_t i = 0; i < voices_.size(); ++i) {
        VoiceState& v = voices_[i];
        if (!v.started || Mix_Playing(int(i))) continue;
        if (v.loop && v.chunk) {
            Mix_PlayChannel(int(i), v.chunk, -1);
            v.startTicks = now;
        } else {
            v.started = false;
        }
    }
#ifdef __EMSCRIPTEN__
    // The page's audio asks for a buffer 21 times a second even to play silence, most of what
    // the page costs at rest: after a while with nothing to hear (music at no volume is
    // nothing), its clock stops.
    bool audible = false;
    for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n && !audible; ++ch)
        audible = Mix_Playing(ch) != 0 && Mix_Volume(ch, -1) > 0;
    if (audible) {
        silentFor_ = 0.f;
    } else if (!asleep_ && (silentFor_ += dt) > 2.f) {
        asleep_ = true;
        EM_ASM({
            const c = Module.SDL2 && Module.SDL2.audioContext;
            if (c && c.state == 'running') c.suspend();
        });
    }
#endif
}

}  // namespace pf
