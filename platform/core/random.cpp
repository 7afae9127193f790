/*
 * Builds seeds by hashing the clock, the system's random device and a call counter together.
 */
#include "platform/core/random.h"

#include <atomic>
#include <chrono>

namespace pf {

namespace {
// Every step is reversible, so different inputs never collide, and nearby ones come out far apart.
uint64_t splitmix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

uint64_t Random::entropySeed() {
    static std::atomic<uint64_t> counter{0};
    uint64_t clock =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    uint64_t device = 0;
    try {
        std::random_device rd;
        device = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (...) {
        // No random device: the clock and the counter still differ per call.
    }
    // The inner hashes spread the small counter over all 64 bits before the XOR.
    return splitmix(clock ^ splitmix(device) ^ splitmix(counter.fetch_add(1) + 0x1234567ull));
}

}  // namespace pf
