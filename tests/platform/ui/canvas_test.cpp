/*
 * Checks canvas layout and the draw commands built from it. Tests set a screen size, place nodes
 * and images in canvas units, and compare world rectangles or the recorded commands with numbers
 * worked out by hand. World rectangles have y up and command rectangles y down, both in screen
 * pixels, so the two need separate comparisons. After a change of screen size the canvases are
 * updated by force before anything is measured, since scale and size follow from it. Several tests
 * pick commands by index and so depend on draw order.
 */
#include "platform/ui/canvas.h"

#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

namespace pf::test {
namespace {

// Compares world rectangles, y up, with a small tolerance for rounding in the scale.
void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

// The same for device rectangles, whose y grows downwards.
void expectPixels(PixelRect got, PixelRect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

using CanvasTest = UiTest;

// The scale is the smaller of the two ratios to the 1080 x 1920 reference. For 1536 x 2048 they
// are 1.42 and 1.07, so height decides, and the canvas grows to 1536 / 1.0667 = 1440 units wide to
// fill the screen.
TEST_F(CanvasTest, ScalesTheReferenceToFitTheScreen) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 size;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1536, 2048}, 2048.f / 1920.f, {1440, 1920}},  // wider than the reference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        ctx.screenSize = c.screen;
        // Makes the canvas take up the new screen size before its scale and size are read.
        Canvas::forceUpdateCanvases(*scene);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
        EXPECT_NEAR(canvasNode->sizeDelta().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvasNode->lossyScale().x, c.scale, 1e-5f);
        // User-interface world coordinates are screen pixels.
        expectRect(canvasNode->worldRect(), {0, 0, c.screen.x, c.screen.y});
    }
}

TEST_F(CanvasTest, AnchorsAndStretchPlaceChildrenInScreenPixels) {
    ctx.screenSize = {540, 960};  // scale 0.5
    Canvas::forceUpdateCanvases(*scene);

    Node& corner = rect("corner", {-20, -30}, {200, 100});
    // Anchors and pivot at (1, 1) measure from the top right corner: the right edge is 20 units in
    // and the width 200, so the left edge is 860 units, or 430 pixels.
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    expectRect(corner.worldRect(), {(1080 - 20 - 200) * 0.5f, (1920 - 30 - 100) * 0.5f, 100, 50});

    Node& centred = rect("centred", {0, 0}, {100, 100});
    // 100 units are 50 pixels here, centred on (270, 480), which puts the corner at (245, 455).
    expectRect(centred.worldRect(), {245, 455, 50, 50});

    Node& panel = rect("panel", {}, {});
    // The margins are left, bottom, right and top: the width loses 10 + 30 units and the height 20
    // + 40.
    panel.stretch(10, 20, 30, 40);
    expectRect(panel.worldRect(), {5, 10, (1080 - 40) * 0.5f, (1920 - 60) * 0.5f});

    Node& bar = rect("bar", {0, 0}, {0, 80}, &panel);  // full width along the panel's bottom
    // With anchors spread over the full width, the size's x is added to the parent's width, so 0
    // gives exactly the panel's 520 pixels.
    bar.setAnchors({0, 0}, {1, 0});
    bar.setPivot({0.5f, 0});
    expectRect(bar.worldRect(), {5, 10, 520, 40});

    // The device rect is y down.
    UIImage& img = bar.add<UIImage>();
    UIDrawContext dc;
    dc.screenHeight = 960;
    // The bar's top edge is 50 pixels above the bottom of the screen, which is 910 from the top.
    expectPixels(img.pixelRect(dc), {5, 960 - 50, 520, 40});
}

TEST_F(CanvasTest, DrawsDepthFirstWithGroupAlphaAndSkipsInactiveNodes) {
    UIImage& back = image("back", {0, 0}, {400, 400}, nullptr, Color(1, 0, 0));
    UIImage& inner = image("inner", {0, 0}, {200, 200}, &back.node(), Color(0, 0, 1, 0.5f));
    UIImage& front = image("front", {100, 0}, {400, 400}, nullptr, Color(0, 1, 0));
    UIImage& hidden = image("hidden", {0, 0}, {50, 50}, &front.node());
    UIImage& ghost = image("ghost", {0, 0}, {50, 50}, &inner.node());
    // Group alpha multiplies down the tree: back draws at 1 * 0.5 and inner at 0.5 * 0.5 = 0.25,
    // while front lies outside the group and stays at 1.
    back.node().add<CanvasGroup>().setAlpha(0.5f);
    Node& faded = scene->createNode("faded", &inner.node());
    faded.add<CanvasGroup>().setAlpha(0.f);
    // Under a group with alpha 0 the ghost yields no command at all, rather than an invisible one.
    // With the inactive node also left out, three commands remain.
    ghost.node().setParent(&faded, false);
    hidden.node().setActive(false);

    const auto& cmds = draw().commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].tint, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(cmds[1].tint, Color(0, 0, 1, 0.25f));
    EXPECT_EQ(cmds[2].tint, Color(0, 1, 0, 1));
    EXPECT_NEAR(cmds[2].dst.x, 540 + 100 - 200, 0.01f);

    // Sibling order decides, not creation order.
    front.node().setSiblingIndex(0);
    // Moved to the first place among its siblings, front is drawn before back although it was
    // created later.
    EXPECT_EQ(draw().commands().front().tint, Color(0, 1, 0, 1));
}

TEST_F(CanvasTest, ScrollViewportsClipTheirContentAndNestedClipsIntersect) {
    Node& outer = rect("outer", {0, 0}, {600, 600});
    outer.add<ScrollView>();                                    // no viewport: its own node clips
    Node& inner = rect("inner", {300, 0}, {600, 200}, &outer);  // sticks out on the right
    Node& viewport = rect("viewport", {}, {}, &inner);
    viewport.stretch();
    inner.add<ScrollView>().setViewport(&viewport);
    UIImage& content = image("content", {0, 0}, {2000, 100}, &viewport);
    UIImage& outside = image("outside", {0, 0}, {50, 50});
    (void)content;
    (void)outside;

    const DrawList& dl = draw();
    // The scroll views and plain nodes emit nothing themselves; the two commands are the images,
    // content first.
    ASSERT_EQ(dl.commands().size(), 2u);
    const DrawCommand& c = dl.commands()[0];
    // Checked before it is used as an index, because a command without a clip holds -1, as the
    // outside image does below.
    ASSERT_GE(c.clip, 0);
    // outer: x 240..840, y 660..1260 (device); inner: x 540..1140, y 860..1060.
    const IntRect& clip = dl.clips()[size_t(c.clip)];
    // The overlap runs from the inner view's left edge at 540 to the outer view's right edge at
    // 840, 300 pixels wide, and keeps the inner view's height of 200.
    EXPECT_EQ(clip.x, 540);
    EXPECT_EQ(clip.y, 860);
    EXPECT_EQ(clip.w, 300);
    EXPECT_EQ(clip.h, 200);
    EXPECT_EQ(dl.commands()[1].clip, -1);
}

TEST_F(CanvasTest, PressedButtonDrawsSmallerWithoutTouchingItsScale) {
    UIImage& img = image("button", {100, 100}, {200, 100});
    img.node().add<Button>();
    UIImage& label = image("label", {0, 0}, {100, 50}, &img.node());
    (void)label;
    // The button's middle in y-up screen pixels: (540 + 100, 960 + 100).
    const Vec2 centre{640, 1060};

    const DrawList& before = draw();
    // Copied by value, since the list is held by reference and more draws follow.
    const PixelRect full = before.commands()[0].dst;
    const PixelRect fullLabel = before.commands()[1].dst;

    press(centre);
    const DrawList& pressed = draw();
    // 0.95 around the centre, edges on whole pixels.
    expectPixels(pressed.commands()[0].dst, {full.x + 5, full.y + 3, 190, 95});
    // The label shrinks with its button. Its height of 50 becomes 47.5, from 836.25 to 883.75;
    // rounding each edge gives 836 to 884, so 48 pixels and an offset of 1.
    expectPixels(pressed.commands()[1].dst, {fullLabel.x + 3, fullLabel.y + 1, 95, 48});
    // The smaller size exists in the draw commands alone, so code that sets or tweens the node's
    // scale does not collide with it.
    EXPECT_EQ(img.node().localScale(), Vec3::one());

    moveTo({10, 10});  // off the button: drawn normally while still held
    expectPixels(draw().commands()[0].dst, full);
    release({10, 10});
    expectPixels(draw().commands()[0].dst, full);
}

TEST_F(CanvasTest, ImagesDrawFlatRoundedSlicedAndNegative) {
    ctx.screenSize = {540, 960};
    Canvas::forceUpdateCanvases(*scene);

    UIImage& flat = image("flat", {0, 0}, {200, 100}, nullptr, Color(0.2f, 0.4f, 0.6f));
    const DrawList& a = draw();
    ASSERT_EQ(a.commands().size(), 1u);
    // A plain colour needs one command and no sprite.
    EXPECT_EQ(a.commands()[0].sprite, nullptr);

    // Rounded: a white nine-sliced sprite whose corners are the radius in output pixels.
    flat.setCornerRadius(20);
    const DrawList& b = draw();
    ASSERT_EQ(b.commands().size(), 9u);
    const Sprite* s = b.commands()[0].sprite;
    ASSERT_NE(s, nullptr);
    // A radius of 20 units at scale 0.5 is 10 output pixels.
    EXPECT_FLOAT_EQ(s->border().left, 10.f);
    EXPECT_EQ(Image::alpha(s->image().at(0, 0)), 0);  // the corner is cut
    EXPECT_EQ(s->image().at(s->width() / 2, s->height() / 2), Image::pack(255, 255, 255, 255));
    EXPECT_NEAR(b.commands()[0].dst.w, 10.f, 0.01f);
    // Command 4 is the middle slice. The sprite is white, so the tint alone gives the image its
    // colour.
    EXPECT_EQ(b.commands()[4].tint, Color(0.2f, 0.4f, 0.6f));
    // Same radius, same cached sprite.
    image("twin", {0, 200}, {60, 60}).setCornerRadius(20);
    // Commands 0 to 8 belong to the first image, so 9 is the twin's first slice.
    EXPECT_EQ(draw().commands()[9].sprite, s);

    // "_NegativeFade" adds a lit copy of every slice, at that alpha.
    flat.material().setFloat(Material::kNegativeFade, 0.5f);
    const DrawList& c = draw();
    // Nine slices and nine lit copies for the first image, then nine for the twin, which starts at
    // 18.
    ASSERT_EQ(c.commands().size(), 27u);
    EXPECT_TRUE(c.commands()[9].highlight);
    EXPECT_FLOAT_EQ(c.commands()[9].tint.a, 0.5f);
    EXPECT_FALSE(c.commands()[18].highlight);  // the twin has none
}

TEST_F(CanvasTest, SpriteImagesKeepAspectAndBorderSizeInCanvasUnits) {
    ctx.screenSize = {540, 960};
    Canvas::forceUpdateCanvases(*scene);
    Sprite wide(Image(200, 100, Image::pack(255, 255, 255, 255)));
    Sprite framed(Image(64, 64, Image::pack(255, 255, 255, 255)), 100.f, {0.5f, 0.5f},
                  Borders{16, 16, 16, 16});

    UIImage& fit = image("fit", {0, 0}, {300, 300});
    fit.setSprite(&wide);
    fit.setPreserveAspect(true);
    UIImage& panel = image("panel", {0, 0}, {400, 400});
    panel.setSprite(&framed);

    const DrawList& dl = draw();
    // One command for the sprite without a border, then nine for the framed one.
    ASSERT_EQ(dl.commands().size(), 10u);
    // 150 x 150 pixels on screen, the sprite 2:1 inside it, centred.
    expectPixels(dl.commands()[0].dst, {195, 443, 150, 75});
    // A 16-pixel border is 16 canvas units, 8 output pixels here.
    EXPECT_NEAR(dl.commands()[1].dst.w, 8.f, 0.01f);
    EXPECT_NEAR(dl.commands()[1].dst.h, 8.f, 0.01f);

    // At a fractional scale the slices still tile on whole pixels, with no seam between them.
    ctx.screenSize = {1536, 2048};
    Canvas::forceUpdateCanvases(*scene);
    // Hidden so that the panel's nine slices are the only commands left.
    fit.node().setActive(false);
    // The scale is about 1.067, so a 16-unit border is about 17.07 pixels. This offset adds
    // another fraction, so the edges would not fall on whole pixels unless rounded.
    panel.node().setLocalPosition({0.3f, 0.7f, 0});
    const auto& s = draw().commands();
    ASSERT_EQ(s.size(), 9u);
    // Slices come row by row from the top: row 1, column 2 is command 5.
    auto at = [&](int row, int col) { return s[size_t(row * 3 + col)].dst; };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const PixelRect d = at(row, col);
            EXPECT_EQ(d.x, std::round(d.x));
            // Checks the lower edge; with the left edge above and the neighbour checks below, this
            // covers the joints between slices.
            EXPECT_EQ(d.y + d.h, std::round(d.y + d.h));
            if (col > 0) {
                // Compared exactly, because even a tiny gap or overlap between neighbours could
                // show as a seam.
                EXPECT_EQ(at(row, col - 1).x + at(row, col - 1).w, d.x);
            }
            if (row > 0) {
                EXPECT_EQ(at(row - 1, col).y + at(row - 1, col).h, d.y);
            }
        }
    }
}

}  // namespace
}  // namespace pf::test
