/*
 * Checks drawing through SDL and the saving of images, by reading pixels back. Most drawing tests
 * go through an OffscreenDevice: begin a frame, draw, present, then compare single pixels inside
 * and outside the drawn area. One test drives SdlRenderDevice on a software renderer of its own,
 * so that it can spoil the output between present and read. The PNG tests write into a temporary
 * directory and load the files again. Texture id 0 means that there is no texture.
 */
#include "platform/device/offscreen/offscreen_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/png.h"

namespace pf {
namespace {

struct Rgb {
    int r, g, b;
};

// The default tolerance allows for rounding in the blend; tests with opaque colours pass 0 to ask
// for exact values. Alpha is not compared here.
void expectPixel(const Image& img, int x, int y, Rgb want, int tolerance = 2) {
    const uint32_t p = img.at(x, y);
    EXPECT_NEAR(Image::red(p), want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(Image::green(p), want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(Image::blue(p), want.b, tolerance) << "at " << x << "," << y;
}

const Color kBackground = Color::bytes(32, 64, 128);

class OffscreenDeviceTest : public ::testing::Test {
  protected:
    OffscreenDevice out{64, 48};
    // Refers into the device above, so it has to be declared after it.
    RenderDevice& dev = out.device();
};

TEST_F(OffscreenDeviceTest, TintAndAlphaBlendOverTheFrame) {
    // Each result is colour * alpha + background * (1 - alpha), with texel and tint multiplied
    // first. First case: red 200 * 0.5 = 100, then 100 * 0.5 + 32 * 0.5 = 66; green gives 50 + 32
    // = 82 and blue 25 + 64 = 89. A quarter of white gives 255 * 0.25 + 32 * 0.75, about 88, for
    // red.
    const struct {
        const char* name;
        uint32_t texel;  // 0 for a flat fill instead of a texture
        Color tint;
        Rgb want;
    } cases[] = {
        {"tint halves red, half transparent",
         Image::pack(200, 100, 50, 255),
         {0.5f, 1, 1, 0.5f},
         {66, 82, 89}},
        {"texel alpha, red tint", Image::pack(255, 255, 255, 128), {1, 0, 0, 1}, {144, 32, 64}},
        {"opaque texel, no tint", Image::pack(10, 200, 90, 255), Color::white(), {10, 200, 90}},
        {"invisible tint", Image::pack(255, 0, 0, 255), {1, 1, 1, 0}, {32, 64, 128}},
        {"quarter white fill", 0, {1, 1, 1, 0.25f}, {88, 112, 160}},
        {"opaque fill", 0, Color::bytes(250, 5, 60), {250, 5, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t tex = c.texel ? dev.createTexture(Image(8, 8, c.texel)) : 0;
        dev.beginFrame(kBackground);
        // A scaled, fractional rectangle: its inside must still be exact.
        const PixelRect dst{10.5f, 8.25f, 30.f, 20.5f};
        if (c.texel) {
            ASSERT_NE(tex, 0u);
            dev.draw(tex, {0, 0, 8, 8}, dst, c.tint);
        } else {
            dev.fillRect(dst, c.tint);
        }
        dev.present();
        const Image img = out.readPixels();
        ASSERT_EQ(img.width(), 64);
        ASSERT_EQ(img.height(), 48);
        expectPixel(img, 25, 18, c.want);
        expectPixel(img, 12, 10, c.want);
        expectPixel(img, 5, 5, {32, 64, 128});
        expectPixel(img, 45, 18, {32, 64, 128});
        // Blending a half transparent colour must leave the frame itself opaque.
        EXPECT_EQ(Image::alpha(img.at(25, 18)), 255);
        if (tex) dev.destroyTexture(tex);
    }
}

TEST_F(OffscreenDeviceTest, ClipLimitsDrawingUntilCleared) {
    const uint32_t tex = dev.createTexture(Image(4, 4, Image::pack(255, 255, 255, 255)));
    // Covers columns 10 to 29 and rows 12 to 19. The pixels read below are two opposite corners,
    // which must be white, and neighbours one step outside, which must stay black.
    const IntRect clip{10, 12, 20, 8};
    const IntRect empty{30, 30, 0, 5};
    dev.beginFrame(Color::black());
    dev.setClip(&clip);
    dev.draw(tex, {0, 0, 4, 4}, {0, 0, 64, 24}, Color::white());
    // A clip without width lets nothing through, unlike a null clip, which lifts the limit. Were
    // it ignored, the fill would turn the whole frame green.
    dev.setClip(&empty);
    dev.fillRect({0, 0, 64, 48}, Color::bytes(0, 255, 0));
    dev.setClip(nullptr);
    dev.fillRect({0, 40, 64, 8}, Color::bytes(0, 0, 255));
    dev.present();
    const Image img = out.readPixels();
    expectPixel(img, 10, 12, {255, 255, 255}, 0);
    expectPixel(img, 29, 19, {255, 255, 255}, 0);
    for (auto [x, y] : {std::pair{9, 12}, {10, 11}, {30, 15}, {20, 20}, {2, 2}, {40, 30}}) {
        expectPixel(img, x, y, {0, 0, 0}, 0);
    }
    expectPixel(img, 3, 45, {0, 0, 255}, 0);
    expectPixel(img, 60, 41, {0, 0, 255}, 0);
}

TEST_F(OffscreenDeviceTest, UpdateTextureKeepsTheIdAcrossSizes) {
    // Left half red, right half blue; then the same id with another size and colour.
    Image halves(8, 4, Image::pack(255, 0, 0, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) halves.at(x, y) = Image::pack(0, 0, 255, 255);
    }
    auto& sdl = out.sdl();
    const uint32_t tex = dev.createTexture(halves);
    dev.beginFrame(Color::black());
    // The source rectangle starts at column 4 and so takes only the blue half; a device that
    // ignored it would stretch both halves over the target.
    dev.draw(tex, {4, 0, 4, 4}, {0, 0, 16, 16}, Color::white());
    dev.present();
    expectPixel(out.readPixels(), 8, 8, {0, 0, 255}, 0);

    const struct {
        int w, h;
        Rgb color;
    } sizes[] = {{8, 4, {0, 255, 0}}, {20, 6, {255, 255, 0}}, {2, 2, {0, 255, 255}}};
    // The same size first, then a larger one, then a smaller one, all under the id that the first
    // image got.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.w);
        dev.updateTexture(tex, Image(s.w, s.h,
                                     Image::pack(uint8_t(s.color.r), uint8_t(s.color.g),
                                                 uint8_t(s.color.b), 255)));
        EXPECT_EQ(sdl.textureSize(tex).w, s.w);
        EXPECT_EQ(sdl.textureSize(tex).h, s.h);
        dev.beginFrame(Color::black());
        dev.draw(tex, {0, 0, s.w, s.h}, {0, 0, 16, 16}, Color::white());
        dev.present();
        const Image img = out.readPixels();
        expectPixel(img, 1, 1, s.color, 0);
        expectPixel(img, 14, 14, s.color, 0);
    }
    // The updates replaced the texture's contents without leaving an older texture behind.
    EXPECT_EQ(sdl.textureCount(), 1u);
    dev.destroyTexture(tex);
    EXPECT_EQ(sdl.textureCount(), 0u);
    // Drawing a texture that is gone, or that never was, draws nothing.
    dev.beginFrame(Color::black());
    dev.draw(tex, {0, 0, 2, 2}, {0, 0, 16, 16}, Color::white());
    dev.draw(9999, {0, 0, 2, 2}, {0, 0, 16, 16}, Color::white());
    dev.present();
    expectPixel(out.readPixels(), 8, 8, {0, 0, 0}, 0);
    // An image without pixels gets no texture.
    EXPECT_EQ(dev.createTexture(Image()), 0u);
}

// A window's output is undefined after present; the device draws the last frame again.
TEST(SdlRenderDeviceTest, ReadingAfterPresentRedrawsTheLastFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlRenderDevice dev(renderer, false);
        const uint32_t tex = dev.createTexture(Image(2, 2, Image::pack(255, 255, 255, 255)));
        const IntRect clip{0, 0, 20, 30};
        dev.beginFrame(Color::bytes(10, 20, 30));
        dev.setClip(&clip);
        dev.draw(tex, {0, 0, 2, 2}, {5, 5, 30, 10}, Color::bytes(255, 0, 0, 128));
        dev.setClip(nullptr);
        dev.fillRect({0, 20, 40, 10}, Color::bytes(0, 200, 0));
        // Read before present, this is the reference for the redrawn frame.
        const Image during = dev.readPixels();
        dev.present();
        SDL_FillRect(surface, nullptr, 0xffff00ffu);  // what a swapped buffer might hold
        const Image after = dev.readPixels();
        ASSERT_EQ(after.width(), 40);
        // The points lie in the clipped half transparent fill, in the part the clip cut off, on
        // bare background and in the fill made after the clip was lifted. The redraw has to repeat
        // the clip changes in their order to match at all four.
        for (auto [x, y] : {std::pair{10, 10}, {25, 10}, {2, 2}, {30, 25}}) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            const uint32_t p = during.at(x, y);
            expectPixel(after, x, y, {Image::red(p), Image::green(p), Image::blue(p)}, 1);
        }
        // Red is 255 * 128/255 + 10 * 127/255, about 133. Column 25 lies within the drawn
        // rectangle but beyond the clip, which ends before column 20, so it keeps the background.
        expectPixel(after, 10, 10, {133, 10, 15});
        expectPixel(after, 25, 10, {10, 20, 30});
        dev.destroyTexture(tex);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name make the directory unique, so tests running side by
        // side do not remove each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tenfold-png-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PngTest, RoundTripKeepsEveryChannel) {
    Image img(7, 5);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // The factors keep each channel within a byte: the highest values are 216, 240 and
            // 216, and alpha runs from 255 down to 95. The channels follow different patterns and
            // the image is not square, so swapped channels or swapped axes would show.
            img.at(x, y) = Image::pack(uint8_t(x * 36), uint8_t(y * 60), uint8_t(x * y * 9),
                                       uint8_t(255 - x * 20 - y * 10));
        }
    }
    ASSERT_TRUE(savePng(img, dir / "a.png"));
    const auto back = loadPng(dir / "a.png");
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) ASSERT_EQ(back->at(x, y), img.at(x, y)) << x << "," << y;
    }
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png.part"));
}

TEST_F(PngTest, FrameOfTheOffscreenDeviceSavesAsItReads) {
    OffscreenDevice out(30, 20);
    out.device().beginFrame(Color::bytes(1, 2, 3));
    out.device().fillRect({5, 5, 10, 10}, Color::bytes(200, 100, 0, 128));
    out.device().present();
    ASSERT_TRUE(out.savePng(dir / "frame.png"));
    const auto back = loadPng(dir / "frame.png");
    ASSERT_TRUE(back.has_value());
    const Image now = out.readPixels();
    ASSERT_EQ(back->width(), now.width());
    // The blended pixel is compared with a fresh read of the device, so the check does not depend
    // on how the blend rounds.
    EXPECT_EQ(back->at(8, 8), now.at(8, 8));
    EXPECT_EQ(back->at(1, 1), Image::pack(1, 2, 3, 255));
}

TEST_F(PngTest, FailuresAreReportedNotThrown) {
    // A missing directory is not created; the save just returns false.
    EXPECT_FALSE(savePng(Image(2, 2), dir / "missing" / "x.png"));
    EXPECT_FALSE(savePng(Image(), dir / "empty.png"));
    EXPECT_FALSE(loadPng(dir / "nothing.png").has_value());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(dir / "text.png") << "not an image";
    EXPECT_FALSE(loadPng(dir / "text.png").has_value());
}

}  // namespace
}  // namespace pf
