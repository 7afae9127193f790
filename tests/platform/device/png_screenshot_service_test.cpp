/*
 * Checks that a screenshot of an offscreen frame ends up as a PNG inside one directory and nowhere
 * else. Before a test, the fixture presents a two-coloured frame and makes a scratch directory.
 * The test then captures through the service and looks at the files left behind.
 */
#include "platform/device/png_screenshot_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/png.h"

namespace pf {
namespace {

class PngScreenshotServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of one another's directory.
        root =
            std::filesystem::temp_directory_path() / ("tenfold-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        out.device().beginFrame(Color::bytes(200, 40, 10));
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
    // The blue rectangle covers columns 0 to 7 and rows 0 to 3, so (2, 2) is blue; an upside-down
    // file would have it in rows 8 to 11.
    EXPECT_EQ(img->at(2, 2), Image::pack(0, 0, 255, 255));
    EXPECT_EQ(img->at(10, 10), Image::pack(200, 40, 10, 255));
}

TEST_F(PngScreenshotServiceTest, RefusesNamesThatLeaveTheDirectory) {
    PngScreenshotService shots(out.device(), root / "data");
    for (const char* name :
         {"../escape.png", "sub/x.png", "/tmp/x.png", "a\\b.png", "..", "", "."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(shots.capture(name));
    }
    // From root/data, ../escape.png would land here, in the parent.
    EXPECT_FALSE(std::filesystem::exists(root / "escape.png"));
    EXPECT_TRUE(std::filesystem::is_empty(root / "data"));
    PngScreenshotService nowhere(out.device(), root / "missing");
    EXPECT_FALSE(nowhere.capture("x.png"));
}

}  // namespace
}  // namespace pf
