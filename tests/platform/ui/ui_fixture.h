/*
 * Builds a small UI scene in memory and lets tests play frames of input against it. UiWorld owns
 * the context, a fake text rasterizer, the scene with its canvas and event system, and a draw
 * list; UiTest joins it with gtest. The input helpers each start an input frame, feed one event
 * and step the scene, so one call is one frame. draw collects the canvas without stepping, which
 * shows changes made since the last frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_image.h"

namespace pf::test {

// Text as boxes: each byte is 0.6 em wide, a line one em high. Counts what it is asked.
class FakeText : public TextRasterizer {
  public:
    // Each call is recorded in order, while measure leaves no trace, so tests can count real
    // rasterizing. The font style is ignored: bold text has the same size.
    Image render(std::string_view utf8, FontStyle, float px) override {
        rendered.emplace_back(utf8);
        Vec2 s = size(utf8, px);
        return Image(int(s.x), int(s.y), Image::pack(255, 255, 255, 255));
    }
    Vec2 measure(std::string_view utf8, FontStyle, float px) override { return size(utf8, px); }
    float ascent(FontStyle, float px) override { return 0.8f * px; }

    // Rounded to whole pixels so that the image and the measured size agree. Five bytes at 40 px
    // give 0.6 * 40 * 5 = 120 by 40.
    static Vec2 size(std::string_view utf8, float px) {
        return {std::round(0.6f * px * float(utf8.size())), std::round(px)};
    }
    std::vector<std::string> rendered;
};

// A scene with one canvas and an event system on a screen of the chosen size.
struct UiWorld {
    // The screen size and rasterizer are set before the scene is built on the context. The context
    // points at this object's own text member, so a world must not be moved.
    explicit UiWorld(Vec2 screen = {1080.f, 1920.f}) {
        ctx.screenSize = screen;
        ctx.text = &text;
        scene = std::make_unique<Scene>(ctx);
        canvasNode = &scene->createNode("Canvas");
        canvas = &canvasNode->add<Canvas>();
        scene->createNode("EventSystem").add<EventSystem>();
    }

    // A rect node of `size` (canvas units) anchored at the parent's centre, offset by `pos`.
    Node& rect(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node& n = scene->createNode(name, parent ? parent : canvasNode);
        n.makeRect();
        n.setSizeDelta(size);
        n.setLocalPosition({pos.x, pos.y, 0.f});
        return n;
    }
    UIImage& image(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr,
                   Color c = Color::white()) {
        UIImage& img = rect(name, pos, size, parent).add<UIImage>();
        img.setColor(c);
        return img;
    }

    void frame() { scene->step(1.f / 60.f); }
    void press(Vec2 p) {
        // Must come before the event: beginFrame starts a new input frame, and a press fed earlier
        // would no longer be new when the scene steps.
        ctx.input.beginFrame();
        ctx.input.pointerDown(p);
        frame();
    }
    void moveTo(Vec2 p) {
        ctx.input.beginFrame();
        ctx.input.pointerMove(p);
        frame();
    }
    void release(Vec2 p) {
        ctx.input.beginFrame();
        ctx.input.pointerUp(p);
        frame();
    }
    // Reuses one list, so the result is valid until the next call. Other canvases in the scene are
    // not collected.
    const DrawList& draw() {
        list.clear();
        canvas->collect(list);
        return list;
    }
    EventSystem& events() { return *EventSystem::current(*scene); }

    Context ctx;
    FakeText text;
    // Declared after ctx and text, so the scene is destroyed before the two things it uses.
    std::unique_ptr<Scene> scene;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    DrawList list;
};

class UiTest : public ::testing::Test, public UiWorld {};

}  // namespace pf::test
