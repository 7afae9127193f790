#include "app/content/art/app_icon.h"

#include <gtest/gtest.h>

namespace tf::art {
namespace {

using pf::Image;

// At every size the desktop asks for, the icon is a rounded square of felt holding white cards,
// a black spade and a crimson back, with transparent corners.
TEST(AppIcon, EverySizeShowsCardsOnFelt) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const Image img = AppIcon::paint(size);
        ASSERT_EQ(img.width(), size);
        ASSERT_EQ(img.height(), size);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(Image::alpha(img.at(x, y)), 40) << "corner " << x << "," << y;
        int solid = 0, felt = 0, paper = 0, ink = 0, crimson = 0;
        for (int i = 0; i < size * size; ++i) {
            const uint32_t p = img.data()[i];
            const int r = Image::red(p), g = Image::green(p), b = Image::blue(p);
            if (Image::alpha(p) < 250) continue;
            ++solid;
            if (g > r + 40 && g > b + 10) ++felt;
            if (r > 225 && g > 225 && b > 215) ++paper;
            if (r < 60 && g < 60 && b < 60) ++ink;
            if (r > 120 && g < 70 && b < 80) ++crimson;
        }
        const double n = double(size) * size;
        EXPECT_GT(solid / n, 0.7);
        EXPECT_GT(felt / n, 0.15);
        EXPECT_GT(paper / n, 0.08);
        EXPECT_GT(ink / n, 0.01);
        EXPECT_GT(crimson / n, 0.01);
    }
}

}  // namespace
}  // namespace tf::art
