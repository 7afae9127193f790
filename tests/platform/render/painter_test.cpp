/*
 * Draws small images with Painter and compares single pixels with values worked out by hand. In
 * the shape and path tests white goes onto an image that starts fully transparent, so a pixel's
 * alpha is the share of it that is covered. A pixel index names a unit square: pixel 14 spans 14
 * to 15 and has its centre at 14.5. Drawing is in the image once a call returns, so pixels can be
 * read while the Painter lives or after a temporary one is gone. Text goes through BlockText,
 * whose ink is known without a font.
 */
#include "platform/render/painter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pf {
namespace {

uint8_t alphaAt(const Image& img, int x, int y) {
    return Image::alpha(img.at(x, y));
}

struct PixelCase {
    int x, y;
    int alpha;  // expected alpha, within a tolerance
};

// The default tolerance absorbs rounding, as half coverage is 127.5. EXPECT_NEAR does not stop the
// loop, so one run reports each wrong pixel.
void expectAlphas(const Image& img, std::initializer_list<PixelCase> cases, int tolerance = 3) {
    for (const PixelCase& c : cases) {
        EXPECT_NEAR(alphaAt(img, c.x, c.y), c.alpha, tolerance) << "pixel " << c.x << "," << c.y;
    }
}

TEST(PainterShapes, RectCoversWholeAndPartialPixels) {
    Image img(10, 10);
    Painter p(img);
    // Pixels 2 and 6 are covered for half their width (2.5..3 and 6..6.5), hence 128. The y range
    // ends on whole rows, so rows 1 and 5 stay clear.
    p.fillRect(2.5f, 2.f, 4.f, 3.f, Color::white());  // x 2.5..6.5, y 2..5
    expectAlphas(
        img, {{4, 3, 255}, {2, 3, 128}, {6, 3, 128}, {4, 1, 0}, {4, 5, 0}, {7, 3, 0}, {0, 0, 0}});
}

TEST(PainterShapes, CircleIsOpaqueInsideClearOutsideAndHalfOnItsEdge) {
    Image img(24, 24);
    Painter p(img);
    p.fillCircle(10.f, 10.5f, 4.5f, Color::white());
    // Pixel 14's centre (14.5) lies on the edge; pixel 3 is a whole pixel outside.
    expectAlphas(
        img, {{10, 10, 255}, {12, 12, 255}, {14, 10, 128}, {15, 10, 0}, {3, 10, 0}, {14, 14, 0}},
        6);
}

TEST(PainterShapes, RoundedCornersLeaveTheCornerPixelClear) {
    Image img(20, 20);
    Painter p(img);
    p.fillRoundedRect(0.f, 0.f, 20.f, 20.f, 6.f, Color::white());
    expectAlphas(img, {{0, 0, 0},
                       {19, 0, 0},
                       {0, 19, 0},
                       {19, 19, 0},
                       {10, 0, 255},
                       {0, 10, 255},
                       {10, 10, 255}});
    // The corner arc is anti-aliased: some pixel along the diagonal is partly covered.
    bool partial = false;
    // The arc is centred at (6, 6) and crosses the diagonal inside pixel (1, 1), whose corners are
    // about 7.1 and 5.7 away from it. The limits 10 and 245 keep rounding in a full or empty pixel
    // from counting as partial.
    for (int i = 0; i < 6; ++i) partial |= alphaAt(img, i, i) > 10 && alphaAt(img, i, i) < 245;
    EXPECT_TRUE(partial);
}

TEST(PainterShapes, StrokedRoundedRectIsHollow) {
    Image img(30, 30);
    Painter p(img);
    // The stroke is centred on the outline: with width 2 the edge at 5 covers 4 to 6, so pixels 4
    // and 5 are full while 3 and 6 are empty.
    p.strokeRoundedRect(5.f, 5.f, 20.f, 20.f, 4.f, Color::white(), 2.f);
    expectAlphas(img,
                 {{15, 15, 0}, {15, 4, 255}, {15, 5, 255}, {15, 3, 0}, {15, 6, 0}, {4, 15, 255}});
}

TEST(PainterPaths, FillRuleDecidesWhetherANestedContourIsAHole) {
    Path nested;
    // The winding number inside the inner square is 2: not zero, so NonZero fills it, but even, so
    // EvenOdd leaves a hole. With opposite directions it would be 0, a hole under both rules.
    nested.addRect(2.f, 2.f, 16.f, 16.f).addRect(7.f, 7.f, 6.f, 6.f);  // same direction
    struct Case {
        FillRule rule;
        int centreAlpha;
    };
    for (const Case& c : {Case{FillRule::NonZero, 255}, Case{FillRule::EvenOdd, 0}}) {
        Image img(20, 20);
        Painter p(img);
        p.fillPath(nested, Color::white(), c.rule);
        EXPECT_EQ(alphaAt(img, 10, 10), c.centreAlpha);
        EXPECT_EQ(alphaAt(img, 4, 4), 255);
        EXPECT_EQ(alphaAt(img, 1, 1), 0);
    }
}

TEST(PainterPaths, CurvedPathMatchesTheCircleItTraces) {
    Image fromPath(40, 40), fromCircle(40, 40);
    Painter(fromPath).fillPath(Path().addCircle({20.f, 20.f}, 12.f), Color::white());
    Painter(fromCircle).fillCircle(20.f, 20.f, 12.f, Color::white());
    int worst = 0;
    // The uint8_t values are promoted to int before the subtraction, so a negative difference does
    // not wrap and abs sees its true size.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x)
            worst = std::max(worst, std::abs(alphaAt(fromPath, x, y) - alphaAt(fromCircle, x, y)));
    }
    EXPECT_LE(worst, 16);  // the two estimate diagonal edges a little differently
    // Two blank images would match each other as well, so one pixel inside and one outside are
    // checked on their own.
    EXPECT_EQ(alphaAt(fromPath, 20, 20), 255);
    EXPECT_EQ(alphaAt(fromPath, 2, 2), 0);
}

TEST(PainterPaths, StrokesHaveTheirWidthAndLeaveClosedShapesOpen) {
    Image img(30, 30);
    Painter p(img);
    // Half the width falls on each side of y = 5, filling rows 4 and 5. The ends are cut flat at
    // the end points, so pixel 1, just before x = 2, stays clear.
    p.line({2.f, 5.f}, {28.f, 5.f}, 2.f, Color::white());
    expectAlphas(img, {{10, 4, 255}, {10, 5, 255}, {10, 3, 0}, {10, 6, 0}, {1, 5, 0}});

    Image ring(30, 30);
    // The stroke reaches 1 beyond the outline, whose corner point is (25, 25). Pixel (25, 25)
    // therefore holds a quarter of a disc of radius 1: pi / 4 * 255 is about 200.
    Painter(ring).strokePath(Path().addRect(5.f, 10.f, 20.f, 15.f), Color::white(), 2.f);
    // The corner is joined round-free of gaps; the inside stays empty.
    expectAlphas(
        ring,
        {{15, 17, 0}, {15, 9, 255}, {15, 10, 255}, {4, 17, 255}, {24, 24, 255}, {25, 20, 255}});
    // The outer corner is rounded: a quarter disc of the pixel.
    EXPECT_NEAR(alphaAt(ring, 25, 25), 200, 12);
}

TEST(PainterBlending, SourceOverInStraightAlpha) {
    struct Case {
        uint32_t dst;
        Color src;
        uint32_t expected;
    };
    // Third row: the new alpha is 0.5 + 0.502 * 0.5 = 0.751, or 191. Pixels store straight colour,
    // so the weighted colours are divided by it: red 0.5 / 0.751 gives 170, blue 0.251 / 0.751
    // gives 85.
    const Case cases[] = {
        {Image::pack(255, 0, 0, 255), Color(1, 1, 1, 0.5f), Image::pack(255, 128, 128, 255)},
        // Over nothing the colour stays white and only alpha drops (no darkening).
        {0, Color(1, 1, 1, 0.5f), Image::pack(255, 255, 255, 128)},
        {Image::pack(0, 0, 255, 128), Color(1, 0, 0, 0.5f), Image::pack(170, 0, 85, 191)},
        {Image::pack(10, 20, 30, 255), Color(0, 1, 0, 1.f), Image::pack(0, 255, 0, 255)},
    };
    for (const Case& c : cases) {
        Image img(4, 4, c.dst);
        Painter(img).fillRect(0, 0, 4, 4, c.src);
        const uint32_t got = img.at(1, 1);
        EXPECT_NEAR(Image::red(got), Image::red(c.expected), 1);
        EXPECT_NEAR(Image::green(got), Image::green(c.expected), 1);
        EXPECT_NEAR(Image::blue(got), Image::blue(c.expected), 1);
        EXPECT_NEAR(Image::alpha(got), Image::alpha(c.expected), 1);
    }
}

TEST(PainterBlending, GradientsRunFromStopToStop) {
    struct Case {
        const char* name;
        Gradient g;
        int x, y;
        int red;  // expected red channel at the pixel's centre
    };
    const Color black = Color::black(), red = Color(1, 0, 0, 1);
    // Gradients are evaluated at the pixel's centre: row 0 lies at 0.5 / 20, giving 255 * 0.025 =
    // 6. Pixel (10, 10) is 0.71 from the radial centre, so red is 255 * (1 - 0.071) = 237. With
    // three stops, 10.5 / 20 = 0.525 is a twentieth of the way from red back to black: 242.
    const Case cases[] = {
        {"vertical top", Gradient::vertical(0.f, 20.f, black, red), 5, 0, 6},
        {"vertical middle", Gradient::vertical(0.f, 20.f, black, red), 5, 10, 134},
        {"vertical bottom", Gradient::vertical(0.f, 20.f, black, red), 5, 19, 249},
        {"linear past its end holds", Gradient::linear({0, 0}, {10, 0}, {{0.f, black}, {1.f, red}}),
         15, 5, 255},
        {"radial centre", Gradient::radial({10, 10}, 10.f, {{0.f, red}, {1.f, black}}), 10, 10,
         237},
        {"radial rim", Gradient::radial({10, 10}, 10.f, {{0.f, red}, {1.f, black}}), 19, 10, 12},
        {"three stops",
         Gradient::linear({0, 0}, {0, 20}, {{0.f, black}, {0.5f, red}, {1.f, black}}), 5, 10, 242},
    };
    for (const Case& c : cases) {
        Image img(20, 20);
        Painter(img).fillRect(0, 0, 20, 20, c.g);
        EXPECT_NEAR(Image::red(img.at(c.x, c.y)), c.red, 4) << c.name;
        EXPECT_EQ(Image::alpha(img.at(c.x, c.y)), 255) << c.name;
    }
}

TEST(PainterBlending, EraseCutsAlphaOutOfWhatIsThere) {
    Image img(20, 20);
    Painter p(img);
    p.fillRect(0, 0, 20, 20, Color(0.2f, 0.4f, 0.6f, 1.f));
    // The opaque base has to be drawn before this switch, which affects the fills after it.
    // Erasing multiplies the alpha that is there by 1 minus the source's: the circle leaves 0, the
    // half-strength strip 128.
    p.setBlendMode(BlendMode::Erase);
    p.fillCircle(10.f, 10.f, 5.f, Color::white());
    p.fillRect(0, 0, 20, 2, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(alphaAt(img, 10, 10), 0);
    EXPECT_NEAR(alphaAt(img, 10, 0), 128, 1);
    EXPECT_EQ(alphaAt(img, 2, 18), 255);
    EXPECT_EQ(Image::blue(img.at(2, 18)), 153);  // colour left alone
}

TEST(PainterBlending, ClipLimitsDrawing) {
    Image img(20, 20);
    Painter p(img);
    p.clipRoundedRect(0.f, 0.f, 20.f, 20.f, 8.f);
    p.fillRect(0, 0, 20, 20, Color::white());
    expectAlphas(img, {{0, 0, 0}, {10, 10, 255}, {10, 0, 255}});
    // A clip stays in force until it is reset. The same fill is repeated so that the corner
    // pixel's change can come only from the clip.
    p.resetClip();
    p.fillRect(0, 0, 20, 20, Color::white());
    EXPECT_EQ(alphaAt(img, 0, 0), 255);
}

TEST(PainterBlending, ShadowFadesWithDistance) {
    Image img(60, 60);
    Painter p(img);
    // In the middle the shadow has its full strength, 0.8 * 255 = 204. The box ends at x = 40, so
    // the centres of pixels 42, 46 and 52 lie 2.5, 6.5 and 12.5 beyond it; a3 may already be 0, a2
    // may not.
    p.shadow(20.f, 20.f, 20.f, 20.f, 4.f, 10.f, Color(0, 0, 0, 0.8f));
    EXPECT_NEAR(alphaAt(img, 30, 30), 204, 2);
    const int a1 = alphaAt(img, 42, 30), a2 = alphaAt(img, 46, 30), a3 = alphaAt(img, 52, 30);
    EXPECT_GT(a1, a2);
    EXPECT_GT(a2, a3);
    EXPECT_GT(a2, 0);
    EXPECT_EQ(alphaAt(img, 59, 30), 0);
}

TEST(PainterImages, DrawImageScalesUpAndDown) {
    // Enlarging keeps corner colours; shrinking a fine checker averages it to grey.
    Image quad(2, 2);
    quad.at(0, 0) = Image::pack(255, 0, 0, 255);
    quad.at(1, 0) = Image::pack(0, 255, 0, 255);
    quad.at(0, 1) = Image::pack(0, 0, 255, 255);
    quad.at(1, 1) = Image::pack(255, 255, 255, 255);
    Image big(8, 8);
    // Pixel 0's centre maps to 0.125 in the source, left of the first source centre at 0.5, so the
    // edge colour must be held there for the corners to match exactly. Pixel 4 maps to 1.125,
    // between the centres 0.5 and 1.5, and mixes both colours.
    Painter(big).drawImage(quad, PixelRect{0, 0, 8, 8});
    EXPECT_EQ(big.at(0, 0), Image::pack(255, 0, 0, 255));
    EXPECT_EQ(big.at(7, 0), Image::pack(0, 255, 0, 255));
    EXPECT_EQ(big.at(0, 7), Image::pack(0, 0, 255, 255));
    EXPECT_EQ(big.at(7, 7), Image::pack(255, 255, 255, 255));
    EXPECT_GT(Image::green(big.at(4, 0)), 60);  // blended between red and green
    EXPECT_GT(Image::red(big.at(4, 0)), 60);

    Image checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checker.at(x, y) = ((x + y) & 1) ? 0xffffffffu : 0xff000000u;
    // Each target pixel stands for a 4 by 4 block, half white and half black, with a mean of
    // 127.5. Picking one source pixel would give 0 or 255.
    Image small(2, 2);
    Painter(small).drawImage(checker, PixelRect{0, 0, 2, 2});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_NEAR(Image::red(small.at(x, y)), 128, 8);

    Image faded(8, 8);
    Painter(faded).drawImage(quad, PixelRect{0, 0, 8, 8}, 0.5f);
    EXPECT_NEAR(alphaAt(faded, 3, 3), 128, 1);
}

TEST(PainterRobustness, BadGeometryDrawsNothingAndStaysInBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Image img(16, 16);
    Painter p(img);
    // A shape with unusable numbers is dropped whole, not drawn in part. The loop below expects
    // all 256 pixels to be 0, so it has to run before the calls that do draw.
    p.fillRect(nan, 0, 5, 5, Color::white());
    p.fillRoundedRect(0, 0, inf, 8, 2, Color::white());
    p.fillCircle(8, 8, nan, Color::white());
    p.fillPath(Path().moveTo({0, 0}).lineTo({nan, 4}).lineTo({4, 8}).close(), Color::white());
    p.line({1e30f, 1e30f}, {-1e30f, 2}, 3.f, Color::white());
    for (int i = 0; i < 16 * 16; ++i) EXPECT_EQ(img.data()[i], 0u);
    // A source rect hanging off the source reads only what is there.
    const Image src(4, 4, 0xffff0000u);
    p.drawImageTinted(src, pf::IntRect{2, 2, 10, 10}, PixelRect{0, 0, 8, 8}, Color::white());
    EXPECT_EQ(img.at(4, 4), 0xffff0000u);
    // A shape far bigger than the image fills it.
    p.fillRect(-1e6f, -1e6f, 2e6f, 2e6f, Color(0, 1, 0, 1));
    EXPECT_EQ(img.at(15, 15), 0xff00ff00u);
}

// Every glyph is a solid block a little shorter than the line, so ink bounds are known.
class BlockText : public TextRasterizer {
  public:
    // The rows above and below the block stay transparent: at 20 px, rows 4 to 17 of 20 are ink.
    // That gap lets a test tell ink bounds from line bounds. measure ignores the style, so the one
    // passed here does not matter.
    Image render(std::string_view s, FontStyle, float px) override {
        const Vec2 m = measure(s, FontStyle::Regular, px);
        Image img(int(m.x), int(m.y));
        for (int y = int(px * 0.2f); y < int(px * 0.9f); ++y)
            for (int x = 0; x < img.width(); ++x) img.at(x, y) = 0xffffffffu;
        return img;
    }
    // Half of px per character: eight characters at 20 px measure 80 by 20. Rounding makes the int
    // casts in render exact, and the minimum of 1 gives even an empty string some width.
    Vec2 measure(std::string_view s, FontStyle, float px) override {
        return {std::max(1.f, std::round(float(s.size()) * px * 0.5f)), std::round(px)};
    }
    float ascent(FontStyle, float px) override { return px * 0.8f; }
};

TEST(PainterText, TextFitTintsAndFitsTheInkIntoTheBox) {
    BlockText text;
    Image img(60, 40);
    Painter p(img);
    const PixelRect box{10, 10, 20, 20};
    // The returned box is that of the ink, without the line's blank rows. The ink must still reach
    // the full height of 20, so only the width is squeezed.
    const PixelRect ink = p.textFit(text, "ABCDEFGH", FontStyle::Bold, box, Color(1, 0, 0, 1));
    // Eight glyphs are far wider than tall: squeezed into the box width.
    EXPECT_NEAR(ink.x, 10.f, 0.5f);
    EXPECT_NEAR(ink.w, 20.f, 0.5f);
    EXPECT_NEAR(ink.y, 10.f, 0.5f);
    EXPECT_NEAR(ink.h, 20.f, 0.5f);
    EXPECT_EQ(img.at(20, 20), Image::pack(255, 0, 0, 255));
    EXPECT_EQ(alphaAt(img, 20, 8), 0);
    EXPECT_EQ(alphaAt(img, 32, 20), 0);

    Image img2(60, 40);
    // One glyph is 0.5 px wide with ink 0.7 px high, so at an ink height of 20 it is about 14 wide
    // and needs no squeezing.
    const PixelRect narrow = Painter(img2).textFit(text, "A", FontStyle::Bold, box, Color::white());
    EXPECT_NEAR(narrow.h, 20.f, 0.5f);
    EXPECT_LT(narrow.w, 20.f);
    EXPECT_NEAR(narrow.x + narrow.w * 0.5f, 20.f, 0.5f);  // centred
}

}  // namespace
}  // namespace pf
