// Writes every synthesised sound as a WAV file so that it can be listened to, and prints its
// length, peak and loudness.
//   soundsheet [folder]   (default: ./soundsheet)

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/content/sound/sound_library.h"

namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xFFFF));
    put16(f, uint16_t(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const pf::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    const uint32_t bytes = uint32_t(clip.samples().size() * 2);
    const uint16_t channels = uint16_t(clip.channels());
    f.write("RIFF", 4);
    // This size counts what follows the field itself: 36 bytes of header and then the samples. The
    // header is 44 bytes in all, less the 8 written up to here.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, uint32_t(clip.sampleRate()));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400. The next field is the
    // bytes for one sample of every channel.
    put32(f, uint32_t(clip.sampleRate()) * channels * 2);
    put16(f, uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (int16_t s : clip.samples()) put16(f, uint16_t(s));
    // A stream stays failed once an open or a write has failed, so one test here covers the
    // earlier steps.
    return bool(f);
}

// Full scale is 0 and half scale about -6.0. Silence has no logarithm, so it is shown as -120.
double dbfs(double v) {
    return v > 0 ? 20.0 * std::log10(v) : -120.0;
}

bool report(const std::filesystem::path& dir, const pf::AudioClip& clip, double ms) {
    double peak = 0, sum = 0;
    for (int16_t s : clip.samples()) {
        // Dividing by 32768 maps the lowest sample to exactly -1, so the peak can't exceed 1.
        const double v = s / 32768.0;
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    // An empty clip would divide by zero. Samples of all channels are averaged together.
    const double rms = clip.samples().empty() ? 0 : std::sqrt(sum / double(clip.samples().size()));
    std::printf("%-12s %6d Hz %d ch %7.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7.1f ms\n",
                clip.name().c_str(), clip.sampleRate(), clip.channels(), clip.length(), dbfs(peak),
                dbfs(rms), ms);
    return writeWav(dir / (clip.name() + ".wav"), clip);
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "soundsheet";
    std::error_code ec;
    // With an error code this doesn't throw, and a folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundsheet: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    tf::sound::SoundLibrary library;
    std::printf("effects synthesised in %.1f ms\n", since(t0));
    bool ok = true;
    // report() stands before `&& ok`, so one failed file doesn't keep the rest from being written.
    // The effects were timed together above, hence the 0.
    for (std::string_view name : tf::sound::SoundLibrary::kClipNames)
        ok = report(dir, library.clip(name), 0) && ok;
    for (int i = 0; i < library.musicCount(); ++i) {
        // The clock restarts for each track, and since() is evaluated before report() runs, so
        // writing the file isn't part of the time.
        t0 = std::chrono::steady_clock::now();
        const pf::AudioClip& track = library.music(i);
        ok = report(dir, track, since(t0)) && ok;
    }
    if (!ok) std::fprintf(stderr, "soundsheet: could not write every file into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
