/*
 * Renders short strings in several styles and sizes and checks the resulting pixels, with no
 * reference images. inkedColumns and inkRows turn an image into numbers that can be compared,
 * treating a pixel as ink once its alpha is above zero. The tests rely on render and measure
 * agreeing to the pixel, on a line's height not depending on its text, and on glyphs borrowed from
 * a fallback font keeping to the same baseline.
 */
#include "platform/device/ttf_text_rasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pf {
namespace {

int inkedColumns(const Image& img) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) {
            if (Image::alpha(img.at(x, y)) > 0) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// First and last rows holding any ink, -1 when there is none.
std::pair<int, int> inkRows(const Image& img) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (Image::alpha(img.at(x, y)) > 0) {
                if (top < 0) top = y;
                // top is set once, while bottom moves down with each inked row. Both are
                // inclusive, so the height in rows is bottom - top + 1.
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

class TtfTextRasterizerTest : public ::testing::Test {
  protected:
    TtfTextRasterizer text;
};

TEST_F(TtfTextRasterizerTest, EveryStyleRendersWhiteInkThatGrowsWithTheString) {
    const FontStyle styles[] = {FontStyle::Regular,   FontStyle::Bold,  FontStyle::Black,
                                FontStyle::Condensed, FontStyle::Serif, FontStyle::SerifBold,
                                FontStyle::Mono};
    for (FontStyle style : styles) {
        SCOPED_TRACE(TtfTextRasterizer::fontFile(style).string());
        ASSERT_TRUE(text.available(style));
        const Image shortLine = text.render("Score", style, 32.f);
        const Image longLine = text.render("Score 1234", style, 32.f);
        ASSERT_FALSE(shortLine.empty());
        EXPECT_GT(longLine.width(), shortLine.width());
        EXPECT_EQ(longLine.height(), shortLine.height());
        EXPECT_GT(inkedColumns(shortLine), shortLine.width() / 2);
        // Coverage lives in alpha; the colour is white so that a tint gives the text its colour.
        for (int y = 0; y < shortLine.height(); ++y) {
            for (int x = 0; x < shortLine.width(); ++x) {
                ASSERT_EQ(shortLine.at(x, y) & 0x00ffffffu, 0x00ffffffu);
            }
        }
    }
}

TEST_F(TtfTextRasterizerTest, MeasureMatchesRenderAndScalesWithSize) {
    const struct {
        const char* text;
        FontStyle style;
        float px;
    } cases[] = {
        {"Tenfold", FontStyle::Regular, 18.f},
        {"Tenfold", FontStyle::Black, 54.f},
        {"10\u2665 J\u2660", FontStyle::Bold, 40.f},
        {"00:42", FontStyle::Mono, 24.4f},
        {"", FontStyle::Regular, 20.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Image img = text.render(c.text, c.style, c.px);
        const Vec2 m = text.measure(c.text, c.style, c.px);
        EXPECT_EQ(float(img.width()), m.x);
        EXPECT_EQ(float(img.height()), m.y);
        // The empty string has a line height too: at 20 px its ascent must exceed 10 and its
        // height must exceed the ascent.
        EXPECT_GT(text.ascent(c.style, c.px), 0.5f * c.px);
        EXPECT_LT(text.ascent(c.style, c.px), m.y);
    }
    const Vec2 small = text.measure("Tenfold", FontStyle::Regular, 20.f);
    const Vec2 big = text.measure("Tenfold", FontStyle::Regular, 40.f);
    // Sizes are whole pixels, so doubling the font size doubles them only roughly.
    EXPECT_NEAR(big.x / small.x, 2.f, 0.15f);
    EXPECT_NEAR(big.y / small.y, 2.f, 0.15f);
}

TEST_F(TtfTextRasterizerTest, SuitsMissingFromLatoRenderThroughTheFallback) {
    // Lato has no suit glyphs: without the fallback they come out as empty boxes of the same
    // outline, with little ink. Drawn by DejaVu, a heart is a solid shape.
    for (const char* suit : {"\u2665", "\u2660", "\u2666", "\u2663"}) {
        SCOPED_TRACE(suit);
        const Image img = text.render(suit, FontStyle::Bold, 64.f);
        ASSERT_FALSE(img.empty());
        int solid = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) solid += Image::alpha(img.at(x, y)) > 200;
        }
        // 64 * 64 / 6 is 682, so about a sixth of the em square must be nearly opaque, more than
        // the thin outline of a box covers.
        EXPECT_GT(solid, 64 * 64 / 6);
    }
    // Mixed with Lato text the suit stays on the line, after the digits.
    const Image mixed = text.render("10\u2665", FontStyle::Regular, 48.f);
    const Image digits = text.render("10", FontStyle::Regular, 48.f);
    EXPECT_GT(mixed.width(), digits.width() + 20);
    EXPECT_EQ(mixed.height(), digits.height());
    bool inkAfterDigits = false;
    for (int y = 0; y < mixed.height(); ++y) {
        // Starts 2 columns past the width of the digits, so that soft edges of the 0 are not taken
        // for the suit.
        for (int x = digits.width() + 2; x < mixed.width(); ++x) {
            inkAfterDigits |= Image::alpha(mixed.at(x, y)) > 200;
        }
    }
    EXPECT_TRUE(inkAfterDigits);
}

TEST_F(TtfTextRasterizerTest, AccentsAndFallbackGlyphsShareTheBaselineUnclipped) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Serif}) {
        for (float px : {17.f, 64.f}) {
            SCOPED_TRACE(::testing::Message() << int(style) << " @ " << px);
            const auto plain = inkRows(text.render("E", style, px));
            const auto accented = inkRows(text.render("\u00c9", style, px));
            const auto withSuit = inkRows(text.render("E\u2666", style, px));
            EXPECT_EQ(accented.second, plain.second);
            EXPECT_NEAR(withSuit.second, plain.second, 1);
            // The accent is whole: it adds a good part of a cap height on top of the letter.
            const float capHeight = float(plain.second - plain.first + 1);
            // With a cap height of 45 rows the accented letter must span more than 54; an accent
            // cut off at the top of the image would fall short.
            EXPECT_GT(float(accented.second - accented.first + 1), 1.2f * capHeight);
        }
    }
}

TEST_F(TtfTextRasterizerTest, MalformedUtf8AndOddSizesDoNotBreak) {
    // 0xff is not valid in UTF-8, 0xc3 lacks its second byte, and the end cuts off a three-byte
    // character after two. The literal is split before B because B is a hex digit and would be
    // read as part of the escape before it.
    const std::string bad = std::string("A\xff\xc3") + "B\xe2\x99";
    const Image img = text.render(bad, FontStyle::Regular, 20.f);
    EXPECT_EQ(float(img.width()), text.measure(bad, FontStyle::Regular, 20.f).x);
    // Zero, negative, tiny and huge sizes still have to give a line between 1 and 10000 pixels
    // high.
    for (float px : {0.f, -3.f, 0.4f, 1e9f}) {
        const Vec2 m = text.measure("x", FontStyle::Regular, px);
        EXPECT_GE(m.y, 1.f);
        EXPECT_LT(m.y, 10000.f);
    }
}

}  // namespace
}  // namespace pf
