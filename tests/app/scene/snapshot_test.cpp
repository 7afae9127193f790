#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/game_harness.h"

namespace tf {
namespace {

// Writes pictures of the scene for people to look at when TENFOLD_SNAPSHOTS names a folder;
// otherwise it only checks that frames draw.
std::filesystem::path snapshotDir() {
    const char* d = std::getenv("TENFOLD_SNAPSHOTS");
    return d ? std::filesystem::path(d) : std::filesystem::path();
}

TEST(Snapshot, StartUpDealAndDrag) {
    GameHarness h;
    h.advance(1.f);
    const auto dir = snapshotDir();
    pf::Image start = h.frame();
    EXPECT_EQ(start.width(), 1080);
    if (!dir.empty()) h.savePng(dir / "startup.png");
    h.newGame();
    if (!dir.empty()) h.savePng(dir / "dealt.png");
}

}  // namespace
}  // namespace tf
