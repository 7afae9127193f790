/*
 * Paints icons and interface sprites at small sizes and checks their pixels for what drawing
 * relies on: white icons that can be tinted, borders with a flat middle to stretch, and toggles
 * whose knob and track colour tell the state.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/content/art/icon_art.h"
#include "app/content/art/ui_art.h"

namespace tf::art {
namespace {

using pf::Image;

TEST(IconArt, EveryIconIsADistinctWhiteGlyph) {
    const IconArt icons(48);
    // Holds whole pictures, not hashes, so two icons drawn alike collapse into one entry and the
    // final size falls short of Icon::Count.
    std::set<std::vector<uint32_t>> seen;
    for (int i = 0; i < int(Icon::Count); ++i) {
        const Icon which = Icon(i);
        SCOPED_TRACE(IconArt::name(which));
        const pf::Sprite& s = icons.icon(which);
        ASSERT_EQ(s.width(), 48);
        ASSERT_EQ(s.height(), 48);
        const Image& img = s.image();
        int solid = 0;
        bool white = true;
        for (int k = 0; k < 48 * 48; ++k) {
            const uint32_t p = img.data()[k];
            if (Image::alpha(p) > 200) ++solid;
            // The low 24 bits hold the colour. Fully transparent pixels are skipped, since their
            // colour never shows.
            if (Image::alpha(p) > 0) white &= (p & 0xffffffu) == 0xffffffu;
        }
        EXPECT_TRUE(white) << "icons are tinted when drawn, so they must be white";
        // Of 2304 pixels, more than 115 and fewer than 1728 must be solid, which rules out a blank
        // picture and a filled square.
        EXPECT_GT(solid, 48 * 48 / 20);
        EXPECT_LT(solid, 48 * 48 * 3 / 4);
        seen.insert(std::vector<uint32_t>(img.data(), img.data() + 48 * 48));
    }
    EXPECT_EQ(seen.size(), size_t(Icon::Count));
}

TEST(UiArt, NineSliceBordersLeaveAMiddleToStretch) {
    const UiArt ui(1.f);
    const pf::Sprite* sliced[] = {
        &ui.panel(),       &ui.primaryButton(), &ui.secondaryButton(), &ui.dock(),
        &ui.sliderTrack(), &ui.sliderFill(),    &ui.notificationPill()};
    for (const pf::Sprite* s : sliced) {
        const pf::Borders b = s->border();
        EXPECT_TRUE(b.any());
        EXPECT_LT(b.left + b.right, float(s->width()));
        EXPECT_LT(b.top + b.bottom, float(s->height()));
        // The stretched middle is one flat colour across, so stretching cannot smear detail.
        const Image& img = s->image();
        // The row halfway between the top and bottom borders: with a height of 40 and borders of
        // 10, y is 10 + 20 / 2 = 20.
        const int y = int(b.top) + (img.height() - int(b.top) - int(b.bottom)) / 2;
        const uint32_t mid = img.at(int(b.left), y);
        EXPECT_GT(Image::alpha(mid), 100);
        for (int x = int(b.left); x < img.width() - int(b.right); ++x) EXPECT_EQ(img.at(x, y), mid);
    }
    // Twice the scale, twice the pixels.
    const UiArt big(2.f);
    // One pixel of slack, as sizes may be rounded separately at each scale.
    EXPECT_NEAR(big.primaryButton().height(), 2 * ui.primaryButton().height(), 1);
    EXPECT_NEAR(big.panel().border().left, 2.f * ui.panel().border().left, 1.f);
}

TEST(UiArt, TogglesShowTheirState) {
    const UiArt ui(1.f);
    const Image& on = ui.toggleOn().image();
    const Image& off = ui.toggleOff().image();
    // The sample points below are computed from the on picture and read in both, so the widths
    // have to match.
    ASSERT_EQ(on.width(), off.width());
    // The knob (white) sits right when on, left when off; the track is green when on.
    const int y = on.height() / 2, left = on.height() / 2, right = on.width() - on.height() / 2;
    // Each point lies half a height in from its end: a 60 by 30 toggle is sampled at x 15 and 45,
    // y 15.
    EXPECT_GT(Image::red(on.at(right, y)), 230);
    EXPECT_GT(Image::green(on.at(left, y)), Image::red(on.at(left, y)) + 60);
    EXPECT_GT(Image::red(off.at(left, y)), 230);
    // Red below 200 at this end rules out a white knob here as well.
    EXPECT_LT(Image::red(off.at(right, y)), 200);
}

}  // namespace
}  // namespace tf::art
