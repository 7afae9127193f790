#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "platform/core/input.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

std::set<std::string> screenshotsIn(const std::filesystem::path& dir) {
    static const std::regex name(R"(ScreenShot([0-9]{1,3})\.png)");
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (std::regex_match(f, name)) found.insert(f);
    }
    return found;
}

TEST(ScreenshotKey, WritesOnePictureIntoTheDataFolderPerPress) {
    GameHarness h;
    h.newGame();
    h.frame();
    const auto cwdBefore = screenshotsIn(std::filesystem::current_path());
    h.ctx().input.keyDown(pf::Key::O);
    h.steps(5);  // held: still one picture
    h.ctx().input.keyUp(pf::Key::O);
    h.step();
    const auto shots = screenshotsIn(h.dataDir());
    ASSERT_EQ(shots.size(), 1u);
    std::ifstream png(h.dataDir() / *shots.begin(), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(screenshotsIn(std::filesystem::current_path()), cwdBefore);
}

}  // namespace
}  // namespace tf
