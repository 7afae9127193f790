// The game resumes a saved game, plays a script on it and saves: the input is the file, a NUL
// byte, and the script (see SaveRoundTrip). A file the loader takes must keep the round-trip law.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "tests/support/save_round_trip.h"

namespace {

// How many inputs reached the game at all: most mutations of a file are refused by the loader.
struct Counts {
    long inputs = 0, accepted = 0, played = 0;
    ~Counts() {
        std::fprintf(stderr, "scene inputs: %ld, accepted %ld, played on %ld\n", inputs, accepted,
                     played);
    }
};
Counts counts;

constexpr size_t kScriptBytes = 96;

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Nine mutations in ten change only the script, so that most inputs keep a file the game takes
// and reach the play; the tenth may change the file too.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    auto* nul = static_cast<uint8_t*>(std::memchr(data, 0, size));
    if (!nul || seed % 10 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t head = static_cast<size_t>(nul - data) + 1;
    if (head >= maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    return head + LLVMFuzzerMutate(data + head, size - head, maxSize - head);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t fileSize = nul ? static_cast<size_t>(nul - data) : size;
    const std::string file(reinterpret_cast<const char*>(data), fileSize);
    // A few dozen steps: a long script costs time better spent on other inputs.
    const std::span<const uint8_t> script =
        nul ? std::span<const uint8_t>(nul + 1, std::min(data + size, nul + 1 + kScriptBytes))
            : std::span<const uint8_t>();
    // Memory, not the disk: every save is flushed to it.
    static const std::filesystem::path dir =
        std::filesystem::path("/dev/shm") / ("tenfold-fuzz-scene-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const tf::SaveRoundTrip::Outcome out = tf::SaveRoundTrip::check(file, script, dir);
    ++counts.inputs;
    counts.accepted += out.accepted ? 1 : 0;
    counts.played += out.played ? 1 : 0;
    if (!out.failure.empty()) {
        std::fprintf(stderr, "saved game round trip: %s\n", out.failure.c_str());
        std::abort();
    }
    return 0;
}
