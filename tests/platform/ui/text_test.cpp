#include "platform/ui/text.h"

#include <functional>

#include "allocation_counter.h"
#include "platform/render/sprite.h"
#include "ui_fixture.h"

namespace pf::test {
namespace {

struct TextTest : UiTest {
    TextTest() {
        label = &rect("label", {0, 0}, {600, 200}).add<Text>();  // x 240..840, y 860..1060 down
        label->setText("Hello");
    }
    // The reference points into the world's draw list, which the next draw clears, so callers that
    // compare two draws keep a copy.
    const DrawCommand& only() {
        const DrawList& dl = draw();
        EXPECT_EQ(dl.commands().size(), 1u);
        return dl.commands().front();
    }
    Text* label = nullptr;
};

TEST_F(TextTest, RasterizesAgainOnlyWhenTheTextOrItsPixelSizeChanges) {
    struct Step {
        const char* name;
        std::function<void(TextTest&)> change;
        size_t renders;
    };
    // The steps run in order on one label and keep their effects: the wrap width matters only
    // because the step before turned wrapping on, while the earlier resize without wrap costs
    // nothing.
    const Step steps[] = {
        {"first draw", [](TextTest&) {}, 1},
        {"nothing changed", [](TextTest&) {}, 0},
        {"same text again", [](TextTest& t) { t.label->setText("Hello"); }, 0},
        {"new colour", [](TextTest& t) { t.label->setColor(Color(1, 0, 0)); }, 0},
        {"pop-in scale",
         [](TextTest& t) {
             t.label->node().setLocalScale({0.5f, 0.5f, 1});
         },
         0},
        {"rect resized, no wrap",
         [](TextTest& t) {
             t.label->node().setSizeDelta({500, 90});
         },
         0},
        {"new text", [](TextTest& t) { t.label->setText("World"); }, 1},
        {"font size", [](TextTest& t) { t.label->setFontSize(50); }, 1},
        {"font", [](TextTest& t) { t.label->setFont(FontStyle::Bold); }, 1},
        {"wrap on", [](TextTest& t) { t.label->setWrap(true); }, 1},
        {"wrap width",
         [](TextTest& t) {
             t.label->node().setSizeDelta({400, 90});
         },
         1},
        {"canvas scale",
         [](TextTest& t) {
             t.ctx.screenSize = {540, 960};
             // draw collects the canvas without stepping the scene, so the new screen size has to
             // be applied here by hand.
             Canvas::forceUpdateCanvases(*t.scene);
         },
         1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const size_t before = text.rendered.size();
        s.change(*this);
        // Drawn twice, so that a count of 1 also shows that the second draw used the cached
        // pixels.
        draw();
        draw();
        EXPECT_EQ(text.rendered.size() - before, s.renders);
    }
    EXPECT_EQ(text.rendered.back(), "World");
}

TEST_F(TextTest, ScaledNodeStretchesTheCachedPixels) {
    const DrawCommand full = only();
    EXPECT_EQ(full.dst.w, 120.f);  // 5 x 0.6 x 40
    EXPECT_EQ(full.dst.h, 40.f);
    label->node().setLocalScale({0.5f, 0.5f, 1});
    const DrawCommand half = only();
    // The same sprite with its full 120 pixels is drawn into a rect half as wide; only the
    // destination changes with the node's scale.
    EXPECT_EQ(half.sprite, full.sprite);
    EXPECT_EQ(half.sprite->width(), 120);
    EXPECT_FLOAT_EQ(half.dst.w, 60.f);
    EXPECT_FLOAT_EQ(half.dst.x + half.dst.w * 0.5f, 540.f);  // still centred
}

TEST_F(TextTest, SteadyFramesDoNotAllocate) {
    // Longer than any small-string buffer, so that a copy would reach the heap.
    const std::string words = "Moves: 128   Score: 1024   Time: 03:15";
    label->setText(words);
    // The first draw rasterizes and the second runs on the cache, so the loop below measures the
    // steady state alone.
    draw();
    draw();
    const long before = allocationCount();
    for (int i = 0; i < 10; ++i) {
        label->setText(words);
        draw();
    }
    EXPECT_EQ(allocationCount() - before, 0);
}

TEST_F(TextTest, SplitsLinesAndWrapsAtTheRectWidth) {
    struct Case {
        const char* text;
        bool wrap;
        float width;  // canvas units; a character is 24
        std::vector<std::string> lines;
        float height;  // lines 1.15 em apart, the last one em high; blank lines keep their place
    };
    // At 264 a line holds 264 / 24 = 11 characters: "aaaa bbbb" takes 9 and fits, a third word
    // would make 14. A word of 16 is cut into 11 and 5, and spaces at a break are dropped. Two
    // lines are 1.15 * 40 + 40 = 86 high, three are 132, and the blank one is not rendered.
    const Case cases[] = {
        {"one\ntwo", false, 600, {"one", "two"}, 86},
        {"aaaa bbbb cccc", false, 264, {"aaaa bbbb cccc"}, 40},
        {"aaaa bbbb cccc", true, 264, {"aaaa bbbb", "cccc"}, 86},
        {"aaaa   bbbb", true, 200, {"aaaa", "bbbb"}, 86},
        {"abcdefghijklmnop", true, 264, {"abcdefghijk", "lmnop"}, 86},
        {"aa\n\nbb", true, 600, {"aa", "bb"}, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.rendered.clear();
        label->setWrap(c.wrap);
        label->node().setSizeDelta({c.width, 200});
        label->setText(c.text);
        // Measuring the block also renders its lines, which is why the list is filled without a
        // draw.
        const Vec2 size = label->preferredSize();
        EXPECT_EQ(text.rendered, c.lines);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
}

TEST_F(TextTest, AlignsInTheRect) {
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float x, y;
    };
    label->setText("abc");  // 72 x 40
    // The text rect spans x 240..840 and, counted downward, y 860..1060. Centred, 72 x 40 starts
    // at 540 - 36 = 504 and 960 - 20 = 940; at the far corner it starts at 840 - 72 = 768 and 1060
    // - 40 = 1020.
    for (Case c : {Case{TextAlign::Left, TextVAlign::Top, 240, 860},
                   Case{TextAlign::Center, TextVAlign::Middle, 504, 940},
                   Case{TextAlign::Right, TextVAlign::Bottom, 768, 1020}}) {
        label->setAlign(c.align);
        label->setVAlign(c.valign);
        const DrawCommand cmd = only();
        EXPECT_EQ(cmd.dst.x, c.x);
        EXPECT_EQ(cmd.dst.y, c.y);
    }
    // Lines of a block line up the same way.
    label->setText("a\nabc");
    label->setAlign(TextAlign::Right);
    const Image& img = only().sprite->image();
    ASSERT_EQ(img.width(), 72);
    // The short line "a" is 24 wide and pushed right, so it fills x 48..72 of the first line: x 10
    // is empty there and x 60 is covered. At y 60 the second line, which starts at 46, fills the
    // whole width.
    EXPECT_EQ(Image::alpha(img.at(10, 10)), 0);
    EXPECT_EQ(Image::alpha(img.at(60, 10)), 255);
    EXPECT_EQ(Image::alpha(img.at(10, 60)), 255);
}

TEST_F(TextTest, ShrinksToFitDownToHalfSize) {
    struct Case {
        float width;
        float minSize, maxSize;
    };
    label->setText("abcdefghij");  // 240 pixels at full size
    label->setShrinkToFit(true);
    // 240 pixels fit into 400 unchanged. For 200 the size is at most 40 * 200 / 240 = 33.33. For
    // 100 it would have to be 16.67, but it stops at half of 40.
    for (Case c : {Case{400, 40, 40}, Case{200, 30, 33.34f}, Case{100, 20, 20}}) {
        SCOPED_TRACE(c.width);
        label->node().setSizeDelta({c.width, 200});
        const float size = label->renderedFontSize();
        EXPECT_GE(size, c.minSize);
        EXPECT_LE(size, c.maxSize);
        // At the lower limit of 20 the text is still 120 wide and may stick out of the 100 rect,
        // so the width is not checked there.
        if (c.minSize > 20) {
            EXPECT_LE(label->preferredSize().x, c.width);
        }
    }
}

TEST_F(TextTest, NoRasterizerDrawsNothing) {
    // Removed before the first draw, so no cached pixels exist that could still be shown.
    ctx.text = nullptr;
    EXPECT_TRUE(draw().commands().empty());
    EXPECT_EQ(label->preferredSize(), Vec2{});
}

}  // namespace
}  // namespace pf::test
