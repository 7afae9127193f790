/*
 * Paints the table backgrounds on a small screen and compares their opacity, lighting and average
 * colour, then checks that thumbnails keep the screen's shape and can be painted without painting
 * the full-size picture.
 */
#include "app/content/art/table_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tf::art {
namespace {

using pf::Image;

struct Mean {
    float r = 0, g = 0, b = 0;
};

// Averages each channel over the whole picture and scales it to 0..1, so a plain white image gives
// 1, 1, 1.
Mean meanOf(const Image& img) {
    double r = 0, g = 0, b = 0;
    const int n = img.width() * img.height();
    for (int i = 0; i < n; ++i) {
        r += Image::red(img.data()[i]);
        g += Image::green(img.data()[i]);
        b += Image::blue(img.data()[i]);
    }
    return {float(r / n / 255.0), float(g / n / 255.0), float(b / n / 255.0)};
}

TEST(TableArt, BackgroundsFillTheScreenAndLookDifferent) {
    const TableArt tables(216, 384);  // a small screen keeps the test quick
    ASSERT_GE(tables.count(), 6);
    std::vector<Mean> means;
    std::set<std::string> names;
    for (int i = 0; i < tables.count(); ++i) {
        SCOPED_TRACE(tables.name(i));
        const pf::Sprite& bg = tables.background(i);
        ASSERT_EQ(bg.width(), 216);
        ASSERT_EQ(bg.height(), 384);
        // 384 pixels over 7.5 units is 51.2 pixels per unit, so the sprite's scale has to follow
        // the screen height.
        EXPECT_FLOAT_EQ(bg.size().y, 7.5f);  // the camera's full height
        const Image& img = bg.image();
        bool opaque = true;
        for (int k = 0; k < img.width() * img.height(); ++k)
            opaque &= Image::alpha(img.data()[k]) == 255;
        EXPECT_TRUE(opaque);
        // Lit in the middle, darker at the corners.
        const auto lum = [&](int x, int y) {
            const uint32_t p = img.at(x, y);
            return Image::red(p) + Image::green(p) + Image::blue(p);
        };
        // The first point is on the centre column near the middle row, 192; the second is two
        // pixels in from the far corner at (215, 383).
        EXPECT_GT(lum(108, 172), lum(2, 381));
        means.push_back(meanOf(img));
        names.insert(tables.name(i));
    }
    EXPECT_EQ(names.size(), size_t(tables.count()));
    // Starting b after a visits each pair once: six backgrounds make 15 comparisons.
    for (size_t a = 0; a < means.size(); ++a) {
        for (size_t b = a + 1; b < means.size(); ++b) {
            const float d = std::abs(means[a].r - means[b].r) + std::abs(means[a].g - means[b].g) +
                            std::abs(means[a].b - means[b].b);
            // The three channel differences are summed, so 0.04 is about 10 steps of 255 in total.
            EXPECT_GT(d, 0.04f) << tables.name(int(a)) << " vs " << tables.name(int(b));
        }
    }
}

TEST(TableArt, ThumbnailsKeepTheScreenShape) {
    const TableArt tables(1080, 1920);
    const pf::Sprite& t = tables.thumbnail(2);
    EXPECT_EQ(t.width(), TableArt::kThumbnailWidth);
    EXPECT_EQ(t.height(), 427);
    EXPECT_FALSE(tables.background(2).painted());  // the full-size picture is not needed for it
    // Asking for the image makes the thumbnail paint itself, so the background is checked again
    // afterwards; the first check covered only reading its size.
    EXPECT_EQ(t.image().width(), TableArt::kThumbnailWidth);
    EXPECT_FALSE(tables.background(2).painted());
    // An index past the end gives the last background; equal addresses show it is the same sprite,
    // not a copy.
    EXPECT_EQ(&tables.background(42), &tables.background(tables.count() - 1));
}

}  // namespace
}  // namespace tf::art
