// The game resumes a saved game, plays a script on it and saves: the input is the file, a NUL
// byte, and the script (see SaveRoundTrip). A file the loader takes must keep the round-trip law.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "tests/support/save_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t fileSize = nul ? static_cast<size_t>(nul - data) : size;
    const std::string file(reinterpret_cast<const char*>(data), fileSize);
    const std::span<const uint8_t> script =
        nul ? std::span<const uint8_t>(nul + 1, data + size) : std::span<const uint8_t>();
    // Memory, not the disk: every save is flushed to it.
    static const std::filesystem::path dir =
        std::filesystem::path("/dev/shm") / ("tenfold-fuzz-scene-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const tf::SaveRoundTrip::Outcome out = tf::SaveRoundTrip::check(file, script, dir);
    if (!out.failure.empty()) {
        std::fprintf(stderr, "saved game round trip: %s\n", out.failure.c_str());
        std::abort();
    }
    return 0;
}
