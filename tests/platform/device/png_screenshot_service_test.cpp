/*
 * Checks that the screenshot service saves the last presented frame as a PNG inside its own
 * directory, refuses names that point elsewhere, and numbers pictures without collisions. The
 * fixture draws a known two-colour frame offscreen, and the tests load the files back and compare
 * pixels. The race test forks several writers on one directory, has each note the paths it was
 * given, and matches those notes with the files once all writers have ended.
 */
#include "platform/device/png_screenshot_service.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/png.h"

namespace pf {
namespace {

class PngScreenshotServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. The
        // pictures go one level down, in data, so that a name escaping with ../ would land in
        // root, where the test can see it and TearDown removes it.
        root =
            std::filesystem::temp_directory_path() / ("tenfold-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        out.device().beginFrame(Color::bytes(200, 40, 10));
        // Covers x 0 to 7 and y 0 to 3 in blue, so pixel (2, 2) is blue and (10, 10) keeps the
        // background.
        out.device().fillRect({0, 0, 8, 4}, Color::bytes(0, 0, 255));
        out.device().present();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    OffscreenDevice out{16, 12};
};

TEST_F(PngScreenshotServiceTest, WritesTheLastFrameIntoItsDirectory) {
    PngScreenshotService shots(out.device(), root / "data");
    ASSERT_TRUE(shots.capture("shot 1.png"));
    const auto img = loadPng(root / "data" / "shot 1.png");
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width(), 16);
    EXPECT_EQ(img->at(2, 2), Image::pack(0, 0, 255, 255));
    EXPECT_EQ(img->at(10, 10), Image::pack(200, 40, 10, 255));
}

TEST_F(PngScreenshotServiceTest, RefusesNamesThatLeaveTheDirectory) {
    PngScreenshotService shots(out.device(), root / "data");
    // Covers a step up, a subfolder, an absolute path, a backslash, and the names that are no file
    // name at all.
    for (const char* name :
         {"../escape.png", "sub/x.png", "/tmp/x.png", "a\\b.png", "..", "", "."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(shots.capture(name));
    }
    EXPECT_FALSE(std::filesystem::exists(root / "escape.png"));
    EXPECT_TRUE(std::filesystem::is_empty(root / "data"));
    PngScreenshotService nowhere(out.device(), root / "missing");
    EXPECT_FALSE(nowhere.capture("x.png"));
}

// Numbered pictures from several writers at once (processes of their own, as two copies of the
// game would be), each its own frame: every picture lands under a name of its own above the
// ones already there, none lost or written over, and no temporary file is left.
TEST_F(PngScreenshotServiceTest, NumberedPicturesNeverReplaceOneAnotherUnderARace) {
    // The highest number present is 123, so new pictures must be numbered above it, whatever the
    // digits are padded to. The file without a number must not upset the count.
    const std::filesystem::path dir = root / "data";
    std::ofstream(dir / "ScreenShot0007.png") << "kept";
    std::ofstream(dir / "ScreenShot123.png") << "kept too";
    std::ofstream(dir / "ScreenShotX.png") << "no number";
    constexpr int kWriters = 4, kEach = 8;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child draws a frame of its own colour and leaves through _exit, so it never runs the
        // rest of the test or the TearDown that would delete the shared folder.
        if (pid == 0) {
            OffscreenDevice mine(6, 4);
            mine.device().beginFrame(Color::bytes(uint8_t(40 * w), 90, 200));
            mine.device().present();
            PngScreenshotService shots(mine.device(), dir);
            // The list lies in root, not in the picture folder, so it doesn't add to the file
            // count below.
            std::ofstream list(root / ("saved-" + std::to_string(w)));
            for (int i = 0; i < kEach; ++i) {
                if (auto path = shots.captureNumbered("ScreenShot", ".png")) list << *path << "\n";
            }
            // Closed by hand because _exit runs no destructors, and lines still in the stream's
            // buffer would be lost.
            list.close();
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // The lists and pictures are read only after each child has exited with 0.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::vector<std::string>> saved(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        std::ifstream list(root / ("saved-" + std::to_string(w)));
        for (std::string line; std::getline(list, line);) saved[size_t(w)].push_back(line);
    }
    std::set<std::string> names;
    // Red is 40 * w, giving 0, 40, 80 and 120, so one pixel tells which writer a picture came
    // from.
    std::map<uint32_t, int> byColour;
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_EQ(saved[size_t(w)].size(), size_t(kEach)) << "writer " << w;
        for (const std::string& path : saved[size_t(w)]) {
            const std::string name = std::filesystem::path(path).filename().string();
            EXPECT_TRUE(names.insert(name).second) << name << " given twice";
            // "ScreenShot" has 10 letters; stoi reads the digits after it and stops at the dot, so
            // ScreenShot0124.png gives 124.
            const int number = std::stoi(name.substr(10));
            EXPECT_GT(number, 123) << name;
            EXPECT_EQ(name.size(), std::string("ScreenShot0000.png").size()) << name;
            const auto img = loadPng(path);
            ASSERT_TRUE(img.has_value()) << name;
            ++byColour[img->at(1, 1)];
        }
    }
    // Each writer's frame is in the folder as often as it was saved.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(byColour[Image::pack(uint8_t(40 * w), 90, 200, 255)], kEach) << "writer " << w;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
    }
    // 4 writers times 8 pictures plus the 3 files put there at the start make 35.
    EXPECT_EQ(files, size_t(kWriters * kEach + 3));
    std::ifstream kept(dir / "ScreenShot0007.png");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace pf
