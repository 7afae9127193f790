/*
 * Drives pointer, touch and wheel input through small UI worlds and checks how buttons, canvases,
 * sliders and scroll views respond. The usual test feeds one event per frame with press, moveTo
 * and release, then reads click counters, recorded values or world rects; others ask the event
 * system directly through raycast or isPointerOverInterface without running a frame. One world has
 * a button in a panel, the other a scroll view with a button on its content. World y grows upward,
 * so dragging up brings lower content into view. Steps within a test build on each other, because
 * a press or a scroll offset lasts into later frames.
 */
#include "platform/ui/event_system.h"

#include <functional>

#include "allocation_counter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace pf::test {
namespace {

// Middle of the default 1080 x 1920 screen, where a rect placed at {0, 0} on the canvas has its
// centre.
constexpr Vec2 kCentre{540, 960};

// A 200 x 100 button at the screen's centre, inside a panel.
struct ButtonWorld : UiWorld {
    // The panel has no graphic of its own and passes settings such as a CanvasGroup down to the
    // button. The listener captures this, so a world must stay where it was built.
    ButtonWorld() {
        panel = &rect("panel", {0, 0}, {600, 600});
        UIImage& img = image("button", {0, 0}, {200, 100}, panel);
        button = &img.node().add<Button>();
        button->addListener([this] { ++clicks; });
    }
    Node* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// ButtonWorld itself has no gtest base, so a test can also build fresh worlds as plain locals.
class EventTest : public ::testing::Test, public ButtonWorld {};

TEST_F(EventTest, ClickLandsOnlyWhenPressAndReleaseAreOnTheButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press at the first point, move through, release at the last
        int clicks;
    };
    // x 840 is well past the button's right edge at 640, while the 630 used in the second case is
    // still inside.
    const Vec2 off{kCentre.x + 300, kCentre.y};
    const Case cases[] = {
        {"in place", {kCentre, kCentre}, 1},
        {"wanders and comes back", {kCentre, off, {kCentre.x + 90, kCentre.y}}, 1},
        {"ends outside", {kCentre, {kCentre.x + 50, kCentre.y}, off}, 0},
        {"starts outside", {off, kCentre}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        press(c.path.front());
        // Only the inner points are moves. With two points the loop does not run, since press and
        // release carry their own positions.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(clicks, c.clicks);
        // The pressed state has to end with the release, wherever the pointer is by then.
        EXPECT_FALSE(button->pressed());
    }
}

TEST_F(EventTest, GroupsAndStateCanForbidTheClick) {
    struct Case {
        const char* name;
        std::function<void(ButtonWorld&)> setup;
    };
    const Case cases[] = {
        {"group not interactable",
         [](ButtonWorld& t) { t.panel->add<CanvasGroup>().setInteractable(false); }},
        {"group lets raycasts through",
         [](ButtonWorld& t) { t.panel->add<CanvasGroup>().setBlocksRaycasts(false); }},
        {"button not interactable", [](ButtonWorld& t) { t.button->setInteractable(false); }},
        {"panel inactive", [](ButtonWorld& t) { t.panel->setActive(false); }},
        {"covered by a later sibling",
         [](ButtonWorld& t) {
             // A null parent puts the cover directly on the canvas, after the panel, so it is
             // drawn later. Its clear colour shows that a graphic need not be visible to block.
             t.image("cover", {0, 0}, {1080, 1920}, nullptr, Color::clear());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, because an added CanvasGroup or cover would carry over into
        // the next one. Setup runs before the first frame, so the press already meets the changed
        // state.
        ButtonWorld t;
        c.setup(t);
        t.press(kCentre);
        t.release(kCentre);
        EXPECT_EQ(t.clicks, 0);
    }
}

TEST_F(EventTest, TopCanvasAndTopChildWin) {
    // A button drawn later in the same canvas, over the first one.
    UIImage& over = image("over", {0, 0}, {100, 100}, panel);
    int overClicks = 0;
    over.node().add<Button>().addListener([&] { ++overClicks; });
    press(kCentre);
    release(kCentre);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);

    // Between canvases the sort order decides, then the later canvas.
    Node& top = scene->createNode("OtherCanvas");
    Canvas& other = top.add<Canvas>();
    Node& shield = scene->createNode("shield", &top);
    shield.add<UIImage>();
    shield.setSizeDelta({1080, 1920});
    const Graphic* overImage = over.node().get<UIImage>();
    const Graphic* shieldImage = shield.get<UIImage>();
    // No frame runs between these steps, so raycast must read the sort orders as they stand. The
    // first canvas starts level with order 0: at -1 the shield is below it, at 0 they tie and the
    // later canvas wins, and after that 1 against 0 and 1 against 2 are decided by the number
    // alone.
    other.setSortOrder(-1);
    EXPECT_EQ(events().raycast(kCentre), overImage);
    other.setSortOrder(0);
    EXPECT_EQ(events().raycast(kCentre), shieldImage);
    canvas->setSortOrder(1);
    EXPECT_EQ(events().raycast(kCentre), overImage);
    other.setSortOrder(2);
    EXPECT_EQ(events().raycast(kCentre), shieldImage);
    // The inactive canvas drops out although its order of 2 is still the highest.
    top.setActive(false);
    EXPECT_EQ(events().raycast(kCentre), overImage);
}

TEST_F(EventTest, PointerOverInterface) {
    // Centred at (540, 1560), the point that the text case below moves the mouse to.
    Text& label = rect("label", {0, 600}, {400, 100}).add<Text>();
    label.setText("not a target");

    struct Case {
        const char* name;
        std::function<void(Input&)> feed;
        bool over;
    };
    const Case cases[] = {
        {"mouse over the button", [](Input& in) { in.pointerMove(kCentre); }, true},
        {"mouse over empty canvas",
         [](Input& in) {
             in.pointerMove({50, 50});
         },
         false},
        {"mouse over a text",
         [](Input& in) {
             in.pointerMove({540, 1560});
         },
         false},
        {"finger lands on the button", [](Input& in) { in.touchDown(kCentre); }, true},
        {"finger lands beside it",
         [](Input& in) {
             in.touchDown({50, 50});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Input keeps the pointer or finger of the previous case out of this one. The
        // answer comes from the fed input alone, as no frame is run.
        ctx.input = Input{};
        ctx.input.beginFrame();
        c.feed(ctx.input);
        EXPECT_EQ(events().isPointerOverInterface(), c.over);
    }
    // A finger held still is no longer a landing.
    ctx.input = Input{};
    // Here beginFrame follows the touch, which makes the landing an event of the frame before. In
    // the table above it comes first.
    ctx.input.touchDown(kCentre);
    ctx.input.beginFrame();
    EXPECT_FALSE(events().isPointerOverInterface());
}

TEST_F(EventTest, SliderFollowsTheDragAndReleasesOnce) {
    Node& track = rect("slider", {0, -400}, {800, 60});  // x 140..940
    track.add<UIImage>();
    Slider& slider = track.add<Slider>();
    Node& fill = rect("fill", {}, {}, &track);
    // Anchors of zero width at the left edge and a zero size delta make the fill exactly as wide
    // as its anchor span, so the slider can size it by moving the right anchor.
    fill.setAnchors({0, 0}, {0, 1});
    fill.setSizeDelta({0, 0});
    Node& handle = rect("handle", {}, {40, 40}, &track);
    slider.setFill(&fill);
    slider.setHandle(&handle);
    std::vector<float> values;
    int released = 0;
    slider.addOnValueChanged([&](float v) { values.push_back(v); });
    slider.addOnRelease([&] { ++released; });

    const float y = 560;
    // The value is the pointer's place along the track: (340 - 140) / 800 = 0.25 at the press
    // itself, then (740 - 140) / 800 = 0.75, while 1060 would give 1.15 and is held at 1.
    press({340, y});
    moveTo({740, y});
    moveTo({740, y});   // no movement, no change
    moveTo({1060, y});  // past the end
    EXPECT_EQ(released, 0);
    release({1060, y});
    // The press, the first move and the overshoot report a value. The repeated move and the
    // release at the same point do not.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(values[1], 0.75f, 1e-4f);
    EXPECT_EQ(values[2], 1.f);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(fill.anchorMax().x, 1.f);
    EXPECT_NEAR(fill.worldRect().w, 800.f, 0.01f);
    EXPECT_EQ(handle.anchorMin().x, 1.f);
    EXPECT_NEAR(handle.worldRect().center().x, 940.f, 0.01f);

    // Loading a value silently moves the visuals but tells no one.
    slider.setValue(0.5f, false);
    EXPECT_EQ(values.size(), 3u);
    // 140 + 0.5 * 800 = 540, reached without running a frame.
    EXPECT_NEAR(handle.worldRect().center().x, 540.f, 0.01f);

    // A drag that starts off the slider does not move it.
    press({340, y + 200});
    // The move ends on the track at y 560, but the press at y 760 was not on it, so neither the
    // value nor the release count may change.
    moveTo({800, y});
    release({800, y});
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(released, 1);
}

// A 1000 x 500 viewport over 1500 units of content anchored at its top, with a button on it.
class ScrollTest : public UiTest {
  protected:
    // The content is 1500 - 500 = 1000 units longer than the viewport, and that is the scroll
    // range: normalized position 1 puts its top at 1210, 0 puts it at 2210. The image on the
    // scroll node gives the pointer something to hit where the button does not lie.
    ScrollTest() {
        Node& sv = rect("scroll", {0, 0}, {1000, 500});  // y 710..1210
        sv.add<UIImage>();
        Node& viewport = rect("viewport", {}, {}, &sv);
        viewport.stretch();
        content = &rect("content", {}, {0, 1500}, &viewport);
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        scroll = &sv.add<ScrollView>();
        scroll->setViewport(&viewport);
        scroll->setContent(content);
        UIImage& item = image("item", {0, -400}, {400, 100}, content);  // y 760..860
        item.node().setAnchors({0.5f, 1}, {0.5f, 1});
        item.node().add<Button>().addListener([this] { ++clicks; });
    }
    float top() const { return content->worldRect().y + content->worldRect().h; }
    // Press, cross the threshold, then drag `dy` more.
    void dragBy(Vec2 from, float dy, int steps = 4) {
        press(from);
        moveTo({from.x, from.y + 4});
        Vec2 p{from.x, from.y + 15};
        moveTo(p);
        for (int i = 1; i <= steps; ++i) moveTo({p.x, p.y + dy * float(i) / float(steps)});
    }

    Node* content = nullptr;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentAndStealsTheButtonsPress) {
    EXPECT_FLOAT_EQ(top(), 1210.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    const Vec2 onItem{540, 810};
    dragBy(onItem, 300);
    EXPECT_NEAR(top(), 1510.f, 0.01f);
    // Held still before letting go: no glide afterwards.
    for (int i = 0; i < 20; ++i) moveTo({onItem.x, onItem.y + 315});
    // 810 + 315 = 1125 is still over the item, which moved with the content to y 1060..1160. The
    // missing click therefore comes from the lost press, not from a release beside the button.
    release({onItem.x, onItem.y + 315});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(top(), 1510.f, 0.5f);
    // 300 of the 1000 units of range are used up: 1 - 0.3.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-3f);
    EXPECT_EQ(clicks, 0);

    // A small wobble is still a click.
    const Vec2 item = content->find("item")->worldRect().center();
    press(item);
    // 6 units stay below the drag threshold, so the button keeps its press.
    moveTo({item.x, item.y + 6});
    release({item.x, item.y + 6});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ClampsToTheContentAndSetsTheNormalizedPosition) {
    // Much further than the 1000 units available, to run into the limit. The release at 5815 is
    // 800 + 15 + 5000.
    dragBy({540, 800}, 5000);
    release({540, 5815});
    EXPECT_NEAR(content->worldRect().y, 710.f, 0.01f);  // bottom on the viewport's bottom
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);

    dragBy({540, 1200}, -5000);
    release({540, -3785});
    EXPECT_NEAR(top(), 1210.f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    struct Case {
        float set, top;
    };
    // The expected top is 1210 + (1 - set) * 1000 with set held to 0..1, so -3 acts like 0. Being
    // last, that case leaves the view at the end, which the next check relies on.
    for (Case c : {Case{0.5f, 1710}, Case{0.f, 2210}, Case{1.f, 1210}, Case{-3.f, 2210}}) {
        scroll->setVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(top(), c.top, 0.01f) << c.set;
    }

    // Scrolled out of the viewport, the item cannot be hit.
    const Vec2 item = content->find("item")->worldRect().center();
    // 810 + 1000 = 1810, above the viewport's top edge at 1210 and over empty canvas.
    EXPECT_GT(item.y, 1210.f);
    EXPECT_EQ(events().raycast(item), nullptr);

    // A content shorter than the viewport stays at the top.
    content->setSizeDelta({0, 300});
    // 300 units of content leave no range to scroll, and this frame lets the scroll view take back
    // the old offset of 1000.
    frame();
    EXPECT_NEAR(top(), 1210.f, 0.01f);
    dragBy({540, 900}, 200);
    EXPECT_NEAR(top(), 1210.f, 0.01f);
}

TEST_F(ScrollTest, FlingGlidesThenStopsWithinTheExtent) {
    // Two steps of 20 units in frames of 1/60 s move the pointer at 1200 units a second just
    // before the release.
    dragBy({540, 800}, 40, 2);
    const float atRelease = top();
    release({540, 855});
    frame();
    const float afterOne = top();
    EXPECT_GT(afterOne, atRelease);
    for (int i = 0; i < 600; ++i) frame();
    const float rest = top();
    frame();
    // Compared exactly, as is the zero velocity below: the glide has to come to a full stop, not
    // go on in ever smaller steps.
    EXPECT_EQ(top(), rest);
    EXPECT_GT(rest, afterOne);
    EXPECT_LT(rest, 2200.f);  // decayed before reaching the end
    EXPECT_EQ(scroll->velocity(), Vec2{});
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerOnly) {
    auto turn = [&](Vec2 at, float steps) {
        ctx.input.beginFrame();
        ctx.input.pointerMove(at);
        ctx.input.wheel({0, steps});
        frame();
    };
    turn({540, 900}, -2);  // towards the player: further down the content
    EXPECT_NEAR(top(), 1210.f + 2 * ScrollView::kWheelStep, 0.01f);
    turn({540, 900}, -100);
    EXPECT_NEAR(content->worldRect().y, 710.f, 0.01f) << "held at the end";
    turn({540, 900}, 1);
    // One step back moves the content by a whole wheel step at once, so the excess of the -100
    // turn was not stored up.
    EXPECT_NEAR(content->worldRect().y, 710.f - ScrollView::kWheelStep, 0.01f);
    const float before = top();
    turn({540, 1500}, 3);  // off the view
    EXPECT_EQ(top(), before);
    // A panel drawn over the view takes the wheel.
    image("cover", {0, 0}, {1080, 1920});
    turn({540, 900}, 3);
    EXPECT_EQ(top(), before);
}

TEST_F(ScrollTest, HoldingAndDraggingAllocateNothing) {
    // The event system, the scroll view and the draw alone: the rest of a frame is not theirs.
    auto uiFrame = [&](Vec2 p) {
        ctx.time.advance(1.f / 60.f);
        ctx.input.beginFrame();
        ctx.input.pointerMove(p);
        events().preUpdate();
        scroll->update();
        draw();
    };
    const Vec2 item = content->find("item")->worldRect().center();
    press(item);
    // Lets buffers such as the draw list reach their working size before the counting starts.
    uiFrame({item.x, item.y + 2});  // warm-up
    long before = allocationCount();
    // Stays within about 4.5 units of the press, too little to turn into a drag.
    for (int i = 0; i < 5; ++i) uiFrame({item.x + float(i), item.y + 2});  // a held button
    EXPECT_EQ(allocationCount() - before, 0);

    uiFrame({item.x, item.y + 40});  // now a drag
    // If no drag were running, the zero below would prove nothing about dragging.
    ASSERT_TRUE(scroll->dragging());
    // Read again so that the cost of starting the drag is left out.
    before = allocationCount();
    for (int i = 0; i < 5; ++i) uiFrame({item.x, item.y + 40 + 10.f * float(i)});
    EXPECT_EQ(allocationCount() - before, 0);
    release({item.x, item.y + 100});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace pf::test
