#include "platform/device/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_clip.h"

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
    if (!openStream()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    gate_.wake();
    growChannels(8);
    return true;
}

bool SdlAudioDevice::openStream() {
    if (closer_.joinable()) closer_.join();
    // No format changes allowed: SDL converts to the hardware, clips are converted to this.
    // Buffers of 2048 frames (46 ms): soon enough for a card's sound, and the mixer's thread
    // wakes 21 times a second instead of 43 while it runs.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 2048, nullptr, 0) != 0) {
        SDL_Log("audio: %s", Mix_GetError());
        return false;
    }
    return true;
}

// Before a sound starts: the stream runs when this returns true.
bool SdlAudioDevice::wake() {
    if (!open_) return false;
    if (!gate_.wake()) return true;
    if (!openStream()) {
        // The sound went away under the game: it plays on silent.
        gate_.stopped();
        open_ = false;
        return false;
    }
    growChannels(voiceChannels_);
    return true;
}

void SdlAudioDevice::closeStream() {
    for (VoiceState& v : voices_) dropTail(v);
    // Closing waits for the mixer's thread to finish its buffer: not on the frame loop.
    closer_ = std::thread([] {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    });
}

SdlAudioDevice::~SdlAudioDevice() {
    if (closer_.joinable()) closer_.join();
    const bool streaming = live();
    if (streaming) Mix_HaltChannel(-1);
    for (VoiceState& v : voices_) dropTail(v);
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c->chunk);
    chunks_.clear();
    if (streaming) Mix_CloseAudio();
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
    if (open_ && v >= voiceChannels_) {
        voiceChannels_ *= 2;
        if (live()) growChannels(voiceChannels_);
    }
    return v;
}

void SdlAudioDevice::dropTail(VoiceState& v) {
    if (v.tail) Mix_FreeChunk(v.tail);  // halts it where it plays
    v.tail = nullptr;
}

void SdlAudioDevice::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
    if (!open_) return quiet_.play(voice, clip, loop, volume);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    dropTail(v);
    if (v.clip != &clip) v.chunk = nullptr;
    v.clip = &clip;
    v.loop = loop;
    v.volume = volume;
    v.lengthMs = uint32_t(std::max(1.f, clip.length() * 1000.f));
    v.startTicks = SDL_GetTicks();
    if (!(volume > 0.f)) {
        // Nothing to hear: it waits at its start for the volume to come up.
        if (live()) Mix_HaltChannel(voice);
        v.started = clip.frames() > 0;
        v.heldMs = 0;
        return;
    }
    v.heldMs = -1;
    if (!wake()) return quiet_.play(voice, clip, loop, volume);
    playFrom(voice, 0);
}

// Starts the voice's clip `ms` into its pass (the stream runs).
void SdlAudioDevice::playFrom(Voice voice, uint32_t ms) {
    VoiceState& v = voices_[size_t(voice)];
    if (!v.chunk && v.clip) v.chunk = chunkFor(*v.clip);
    Mix_Volume(voice, mixVolume(v.volume));
    if (!v.chunk) {
        Mix_HaltChannel(voice);
        v.started = false;
        return;
    }
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format_) / 8) * size_t(channels_);
    const size_t offset = size_t(double(ms) * frequency_ / 1000.0) * frameBytes;
    if (ms == 0 || offset >= v.chunk->alen) {
        v.started = Mix_PlayChannel(voice, v.chunk, v.loop ? -1 : 0) == voice;
        return;
    }
    // The rest of the pass as a chunk of its own; update() loops the whole clip after it.
    v.tail = Mix_QuickLoad_RAW(v.chunk->abuf + offset, Uint32(v.chunk->alen - offset));
    v.started = v.tail && Mix_PlayChannel(voice, v.tail, 0) == voice;
}

void SdlAudioDevice::hold(Voice voice, uint32_t now) {
    VoiceState& v = voices_[size_t(voice)];
    const uint32_t into = now - v.startTicks;
    if (live()) Mix_HaltChannel(voice);
    dropTail(v);
    if (!v.loop && into >= v.lengthMs) {
        v.started = false;
        return;
    }
    v.heldMs = int(v.loop ? into % v.lengthMs : into);
}

void SdlAudioDevice::stop(Voice voice) {
    if (!open_) return quiet_.stop(voice);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    v.started = false;
    v.heldMs = -1;
    dropTail(v);
    if (live()) Mix_HaltChannel(voice);
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
    if (!open_) return quiet_.isPlaying(voice);
    if (voice < 0 || voice >= Voice(voices_.size())) return false;
    const VoiceState& v = voices_[size_t(voice)];
    if (!v.started) return false;
    // A looping voice between passes (see update) still counts as playing.
    return v.heldMs >= 0 || (live() && (Mix_Playing(voice) != 0 || v.loop));
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
    if (!open_) return quiet_.setVolume(voice, volume);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    v.volume = volume;
    const uint32_t now = SDL_GetTicks();
    if (v.started && !(volume > 0.f) && v.heldMs < 0) {
        hold(voice, now);
    } else if (v.started && volume > 0.f && v.heldMs >= 0) {
        // Turned up: the pass goes on from where it was held.
        const uint32_t at = uint32_t(v.heldMs);
        v.heldMs = -1;
        v.startTicks = now - at;
        if (!wake()) {
            v.started = false;
            return;
        }
        playFrom(voice, at);
    } else if (live()) {
        Mix_Volume(voice, mixVolume(volume));
    }
}

void SdlAudioDevice::setLoop(Voice voice, bool loop) {
    if (!open_) return quiet_.setLoop(voice, loop);
    if (voice < 0 || voice >= Voice(voices_.size())) return;
    VoiceState& v = voices_[size_t(voice)];
    if (v.loop == loop) return;
    v.loop = loop;
    if (v.heldMs >= 0) return;  // the pass goes on as it is now when turned up
    if (!live() || !Mix_Playing(voice)) {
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
    if (!(volume > 0.f) || clip.frames() == 0) return;
    if (!wake()) return quiet_.playOneShot(voice, clip, volume);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int ch = Mix_GroupAvailable(kPoolTag);
    if (ch < 0) ch = Mix_GroupOldest(kPoolTag);
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, chunk, 0);
    const uint32_t end = SDL_GetTicks() + uint32_t(std::max(1.f, clip.length() * 1000.f));
    if (int32_t(end - oneShotsUntil_) > 0) oneShotsUntil_ = end;
}

double SdlAudioDevice::secondsUntilChange() const {
    if (!open_) return quiet_.secondsUntilChange();
    const uint32_t now = SDL_GetTicks();
    double due = gate_.secondsUntilStop(now / 1000.0);
    for (const VoiceState& v : voices_) {
        if (!v.started || v.loop || v.heldMs >= 0) continue;
        const uint32_t end = v.startTicks + v.lengthMs;
        due = std::min(due, end > now ? double(end - now) / 1000.0 : 0.0);
    }
    if (int32_t(oneShotsUntil_ - now) > 0) due = std::min(due, (oneShotsUntil_ - now) / 1000.0);
    return due;
}

void SdlAudioDevice::update(float dt) {
    if (!open_) return quiet_.update(dt);
    const uint32_t now = SDL_GetTicks();
    bool audible = int32_t(oneShotsUntil_ - now) > 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        VoiceState& v = voices_[i];
        if (!v.started || v.heldMs >= 0) continue;
        if (live() && Mix_Playing(int(i))) {
            audible = true;
            continue;
        }
        dropTail(v);
        if (v.loop && v.chunk && live()) {
            Mix_PlayChannel(int(i), v.chunk, -1);
            v.startTicks = now;
            audible = true;
        } else {
            v.started = false;
        }
    }
    if (gate_.settle(audible, now / 1000.0)) closeStream();
}

}  // namespace pf
