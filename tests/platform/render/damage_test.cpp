// Frames drawn in parts (only where something changed) against the same frames drawn whole,
// over long random sequences of scene changes: the pixels must be the same, exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pf {
namespace {

constexpr int kW = 360, kH = 640;
constexpr float kPpu = 64.f;  // the camera's pixels per world unit

// Pictures of every kind the game draws: opaque, with soft translucent edges, see-through.
Image picture(int w, int h, uint32_t seed, bool opaque) {
    // The same size, seed and kind give the same picture again, as all randomness comes from a
    // generator of its own.
    Image img(w, h);
    Painter p(img);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // The see-through kind fades from solid at one end of the gradient to 0.3 at the other.
    const Color a{u(rng), u(rng), u(rng), 1.f}, b{u(rng), u(rng), u(rng), opaque ? 1.f : 0.3f};
    if (opaque) {
        p.fillRect(0.f, 0.f, float(w), float(h), Gradient::vertical(0.f, float(h), a, b));
    } else {
        // The corner radius is a quarter of the shorter side, 16 pixels for a 64 x 96 picture; the
        // corners outside the curve are left unpainted.
        p.fillRoundedRect(0.f, 0.f, float(w), float(h), float(std::min(w, h)) * 0.25f,
                          Gradient::vertical(0.f, float(h), a, b));
    }
    p.fillCircle(float(w) * 0.5f, float(h) * 0.5f, float(std::min(w, h)) * 0.3f,
                 Color(b.r, a.g, a.b, 0.8f));
    return img;
}

class DamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = std::make_unique<OffscreenDevice>(kW, kH);
        ctx.screenSize = {float(kW), float(kH)};
        ctx.text = &text;
        ctx.render = &device->device();
        scene = std::make_unique<Scene>(ctx);
        Camera& cam = scene->createNode("Camera").add<Camera>();
        // Half the screen's height in world units, 320 / 64 = 5, which makes one world unit 64
        // pixels on the screen.
        cam.setOrthographicSize(float(kH) * 0.5f / kPpu);
        cam.setBackground(Color::hex(0x20603a));
        camera = &cam;

        // The pictures: sizes in pixels, some at the camera's scale (drawn 1:1), some not.
        const int sizes[][2] = {{64, 96}, {40, 40}, {90, 30}, {17, 23}, {128, 64}, {360, 640}};
        uint32_t seed = 1;
        for (auto [w, h] : sizes) {
            for (bool opaque : {true, false}) {
                // Seeds 3, 6 and 9 get 51.2 pixels per unit and so are drawn 1.25 times as large:
                // the 40 x 40 picture of seed 3 covers 50 x 50 pixels. Seed 12 is left out by its
                // full width.
                const float ppu = (seed % 3 == 0 && w < kW) ? kPpu * 0.8f : kPpu;
                sprites.push_back(
                    std::make_unique<Sprite>(picture(w, h, seed, opaque), ppu, Vec2{0.5f, 0.5f}));
                ++seed;
            }
        }
        // A table-wide background, then sprites.
        Node& bg = scene->createNode("Background");
        auto& bgr = bg.add<SpriteRenderer>();
        bgr.setSprite(sprites[10].get());  // 360 x 640, opaque
        // The renderer keeps the raw pointer it was given. Moving the owner leaves the sprite at
        // its address, so the resize below does not destroy it, and the random changes, which pick
        // from `sprites`, never touch it.
        background = std::move(sprites[10]);
        sprites.resize(10);  // the others are what sprites and pictures show
        // Below every order the sprites can get, 0 to 3 here and 0 to 5 after a change.
        bgr.setSortingOrder(-10);
        for (int i = 0; i < 24; ++i) {
            Node& n = scene->createNode("Sprite" + std::to_string(i));
            auto& r = n.add<SpriteRenderer>();
            // 24 renderers share 10 pictures, so each picture is on two or three of them, and
            // repainting one changes several places at once.
            r.setSprite(sprites[size_t(i) % sprites.size()].get());
            r.setSortingOrder(i % 4);
            n.setPosition(somewhere());
            renderers.push_back(&r);
        }

        // The user interface: flat and rounded panels, pictures, text, a scrolled list.
        Node& cn = scene->createNode("Canvas");
        canvas = &cn.add<Canvas>();
        canvas->setReferenceResolution({float(kW), float(kH)});
        for (int i = 0; i < 8; ++i) {
            Node& n = scene->createNode("Ui" + std::to_string(i), &cn);
            n.makeRect();
            n.setSizeDelta({60.f + 10.f * float(i), 40.f + 7.f * float(i)});
            auto& img = n.add<UIImage>();
            // Panels 1, 4 and 7 are rounded, with radii 6, 12 and 18; panels 2 and 5 show pictures
            // also used by the world's sprites; 0, 3 and 6 stay flat.
            if (i % 3 == 1) img.setCornerRadius(float(4 + i * 2));
            if (i % 3 == 2) img.setSprite(sprites[size_t(i)].get());
            img.setColor(Color(0.9f, 0.8f, 0.7f, i % 2 ? 0.6f : 1.f));
            images.push_back(&img);
            // Panel 3 is flat and translucent already, so the group's alpha works on top of its
            // own 0.6.
            if (i == 3) group = &n.add<CanvasGroup>();
        }
        Node& tn = scene->createNode("Text", &cn);
        tn.makeRect();
        tn.setSizeDelta({200.f, 40.f});
        label = &tn.add<Text>();
        label->setFontSize(24.f);
        label->setText("12:34");

        Node& view = scene->createNode("Scroll", &cn);
        view.makeRect();
        view.setSizeDelta({150.f, 120.f});
        Node& content = scene->createNode("Content", &view);
        content.makeRect();
        // Much taller than the 120 of the view, so rows can be cut by its edge or lie wholly
        // outside it.
        content.setSizeDelta({150.f, 400.f});
        for (int i = 0; i < 5; ++i) {
            Node& row = scene->createNode("Row" + std::to_string(i), &content);
            row.makeRect();
            row.setSizeDelta({130.f, 60.f});
            row.setLocalPosition({0.f, 150.f - 75.f * float(i), 0.f});
            auto& img = row.add<UIImage>();
            img.setCornerRadius(10.f);
            img.setColor(Color(0.3f, 0.4f + 0.1f * float(i), 0.9f, 0.9f));
            // The rows join the panels here, so random changes can also recolour, move or hide
            // something inside the clipped view.
            images.push_back(&img);
        }
        auto& sv = view.add<ScrollView>();
        sv.setContent(&content);
        scrolled = &content;
        scene->start();
    }

    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(float p) { return uniform(0.f, 1.f) < p; }

    // A position on (or a little off) the screen, on whole pixels or between them.
    Vec3 somewhere() {
        // The screen reaches 0.5 of its size from the centre, so 0.6 lets a centre lie up to a
        // tenth of the screen beyond the edge: 216 pixels sideways where the edge is at 180.
        float x = uniform(-0.6f, 0.6f) * float(kW) / kPpu;
        float y = uniform(-0.6f, 0.6f) * float(kH) / kPpu;
        if (chance(0.5f)) {
            // Half of the positions are rounded to whole pixels. The others fall between them,
            // where a sprite's edge may touch one pixel more than its size suggests.
            x = std::round(x * kPpu) / kPpu;
            y = std::round(y * kPpu) / kPpu;
        }
        return {x, y, uniform(-5.f, 5.f)};
    }

    // Makes one random change to the scene. Each case alters the picture in another way, and the
    // renderer has to notice it unaided, since nothing here tells it which area is affected.
    void change() {
        switch (std::uniform_int_distribution<int>(0, 13)(rng)) {
            // Two of the fourteen numbers lead here, so moves come up twice as often as any other
            // case.
            case 0:
            case 1:
                pick(renderers)->node().setPosition(somewhere());
                break;
            case 2: {
                // Half the time back to the plain scale, so that unscaled drawing keeps coming up
                // among the scaled. One in five is stretched by 1.3 in y only.
                const float s = chance(0.5f) ? 1.f : uniform(0.5f, 1.8f);
                pick(renderers)->node().setLocalScale({s, chance(0.8f) ? s : s * 1.3f, 1.f});
                break;
            }
            case 3:
                pick(renderers)->setColor(Color(uniform(0.5f, 1.f), uniform(0.5f, 1.f),
                                                uniform(0.5f, 1.f),
                                                chance(0.5f) ? 1.f : uniform(0.f, 1.f)));
                break;
            case 4:
                pick(renderers)->setSprite(pick(sprites).get());
                break;
            case 5:
                // Nothing moves and no colour changes, yet the pixels do where sprites overlap.
                pick(renderers)->setSortingOrder(std::uniform_int_distribution<int>(0, 5)(rng));
                break;
            case 6: {
                Node& n = pick(renderers)->node();
                // A hidden sprite has no place of its own any more; what must be redrawn is where
                // it was in the last frame.
                n.setActive(!n.activeSelf());
                break;
            }
            case 7:
                pick(renderers)->material().setFloat(Material::kNegativeFade,
                                                     chance(0.3f) ? 0.f : uniform(0.f, 1.f));
                break;
            case 8: {
                Sprite& s = *pick(sprites);
                // Repaints the picture inside the same Sprite at the same size. The renderers and
                // panels that show it have not been touched themselves, but all their places must
                // be redrawn.
                s.setImage(picture(s.width(), s.height(), uint32_t(rng()), chance(0.5f)));
                break;
            }
            case 9: {
                Node& n = pick(images)->node();
                n.setLocalPosition({uniform(-200.f, 200.f), uniform(-350.f, 350.f), 0.f});
                break;
            }
            case 10: {
                UIImage* img = pick(images);
                if (chance(0.5f)) {
                    img->setColor(Color(uniform(0.f, 1.f), uniform(0.f, 1.f), uniform(0.f, 1.f),
                                        chance(0.5f) ? 1.f : uniform(0.f, 1.f)));
                } else {
                    img->node().setActive(!img->node().activeSelf());
                }
                break;
            }
            case 11:
                if (chance(0.5f)) {
                    label->setText(std::to_string(rng() % 10000));
                } else {
                    group->setAlpha(uniform(0.f, 1.f));
                }
                break;
            case 12:
                // Only the content node moves. The rows keep their local positions and move with
                // it, while the view they are clipped to stays put.
                scrolled->setLocalPosition({0.f, uniform(-150.f, 150.f), 0.f});
                break;
            case 13:
                // One in ten of these, so about 1 in 140 changes. Should a new background colour
                // cost a whole frame, it is too rare to crowd out the partial ones the test
                // counts.
                if (chance(0.1f)) camera->setBackground(Color(uniform(0.f, 0.3f), 0.4f, 0.2f));
                break;
        }
    }

    // The fixed seed makes a failing step come up again on the next run. SetUp draws from it as
    // well, so a change there shifts the whole sequence after it.
    std::mt19937 rng{20240611};
    Context ctx;
    TtfTextRasterizer text;
    std::unique_ptr<OffscreenDevice> device;
    // Declared after the text and the device that its context points to, so it is destroyed before
    // them.
    std::unique_ptr<Scene> scene;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::unique_ptr<Sprite> background;
    // Like `images` and the single pointers below, borrowed: the scene's nodes hold the
    // components.
    std::vector<SpriteRenderer*> renderers;
    std::vector<UIImage*> images;
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
    Node* scrolled = nullptr;
};

// Where two frames differ, for the failure message.
std::string firstDifference(const Image& a, const Image& b) {
    // Both images must have the same size, as only that of `a` is looked at. Equal images give "0
    // pixels differ, the first at (-1, -1)", which is why the tests compare the result with that
    // of an image against itself.
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            // Rows are scanned from y = 0, so the first is the one with the lowest y, and the
            // lowest x within that row.
            if (count++ == 0) {
                fx = x;
                fy = y;
            }
        }
    }
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(fx) + ", " +
           std::to_string(fy) + ")";
}

TEST_F(DamageTest, RandomSceneChangesDrawnInPartsMatchFullRedrawsExactly) {
    Renderer parts(device->device());
    // Both renderers draw to the same device, so `parts` builds each frame on the one `whole` left
    // there. That works only because the two are checked to be equal after every step.
    Renderer whole(device->device());
    whole.setPartialRedraw(false);
    int partial = 0, skipped = 0;
    constexpr int kSteps = 400;
    for (int step = 0; step < kSteps; ++step) {
        // About a quarter of the steps change nothing, and these give the frames that may be
        // skipped.
        const int changes = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int c = 0; c < changes; ++c) change();
        scene->step(1.f / 60.f);
        const Image before = device->readPixels();
        const bool drew = parts.render(*scene);
        const Image drawn = device->readPixels();
        if (!drew) {
            ++skipped;
            // A frame reported as not drawn must have left the output untouched.
            EXPECT_EQ(firstDifference(before, drawn), firstDifference(drawn, drawn));
        } else if (!parts.lastDamage().full()) {
            ++partial;
        }
        whole.render(*scene, true);
        const Image expected = device->readPixels();
        // Must stop the test at the first mismatch: the next partial frame would be drawn over an
        // output that `parts` did not produce.
        ASSERT_TRUE(std::equal(drawn.data(), drawn.data() + size_t(kW) * kH, expected.data()))
            << "step " << step << ": " << firstDifference(drawn, expected);
    }
    // The comparison means something only if most frames were drawn in parts.
    EXPECT_GT(partial, kSteps / 2);
    EXPECT_GT(skipped, 10);
}

TEST_F(DamageTest, ChangesOnlyWhatMoved) {
    Renderer r(device->device());
    scene->step(1.f / 60.f);
    // A renderer has nothing to build on for its first frame, so that one is drawn whole.
    ASSERT_TRUE(r.render(*scene));
    EXPECT_TRUE(r.lastDamage().full());
    EXPECT_FALSE(r.render(*scene)) << "an unchanged frame draws nothing";

    // A picture alone on the background (50 x 50 pixels on screen), moved by 10 pixels: its
    // old and new places, a pixel more around.
    canvas->node().setActive(false);
    for (SpriteRenderer* other : renderers) other->node().setActive(false);
    // Shows the 40 x 40 picture of seed 3, at 51.2 pixels per unit: 40 / 51.2 x 64 = 50 pixels on
    // the screen.
    SpriteRenderer& s = *renderers[2];
    s.node().setActive(true);
    ASSERT_NEAR(s.bounds().w * kPpu, 50.f, 1e-3f);
    s.setSortingOrder(50);
    s.node().setPosition({0.f, 0.f, 0.f});
    scene->step(1.f / 60.f);
    // Takes in the hiding, the new order and the first position, so that the next frame differs by
    // the move alone.
    r.render(*scene);
    s.node().setPosition({10.f / kPpu, 0.f, 0.f});
    scene->step(1.f / 60.f);
    ASSERT_TRUE(r.render(*scene));
    ASSERT_FALSE(r.lastDamage().full());
    long long area = 0;
    for (const IntRect& d : r.lastDamage().rects()) area += (long long)d.w * d.h;
    // The square goes from x = -25..25 to -15..35 about the centre, together 60 wide and 50 high.
    // The upper bound allows one pixel more on each side, 62 x 52. Two separate squares would add
    // up to 5000 and fail it, so the overlap may not be counted twice.
    EXPECT_GE(area, 60 * 50);
    EXPECT_LE(area, 62 * 52);
}

// A frame held while the window's size changes: drawn whole once, then kept on the output
// whatever the scene does; once released, the next frame is drawn whole from the scene.
TEST_F(DamageTest, AHeldFrameShowsNothingNewUntilReleased) {
    Renderer r(device->device());
    canvas->node().setActive(false);
    for (SpriteRenderer* other : renderers) other->node().setActive(false);
    renderers[2]->node().setActive(true);
    renderers[2]->setSortingOrder(50);
    scene->step(1.f / 60.f);
    ASSERT_TRUE(r.render(*scene));
    renderers[2]->node().setPosition({0.5f, 0.25f, 0.f});
    scene->step(1.f / 60.f);
    // The move just made is still in the held picture, since holding starts with one whole drawing
    // of the scene as it is now.
    ASSERT_TRUE(r.renderHeld(*scene));
    EXPECT_TRUE(r.holding());
    EXPECT_TRUE(r.lastDamage().full());
    const Image held = device->readPixels();

    // One world unit to the left of the held place, or 64 pixels. The picture is 50 wide, so the
    // old and new places do not overlap and the last check is bound to see a difference.
    renderers[2]->node().setPosition({-0.5f, -0.25f, 0.f});
    scene->step(1.f / 60.f);
    EXPECT_FALSE(r.renderHeld(*scene)) << "the same size needs no new picture";
    EXPECT_EQ(firstDifference(device->readPixels(), held), firstDifference(held, held));

    r.release();
    EXPECT_FALSE(r.holding());
    ASSERT_TRUE(r.render(*scene));
    // The output still holds the old picture while the scene has moved on, so drawing in parts
    // would have nothing right to start from.
    EXPECT_TRUE(r.lastDamage().full());
    const Image after = device->readPixels();
    // A renderer with no history gives the reference for what the scene looks like now.
    Renderer whole(device->device());
    ASSERT_TRUE(whole.render(*scene, true));
    EXPECT_EQ(firstDifference(after, device->readPixels()), firstDifference(held, held));
    EXPECT_NE(firstDifference(after, held), firstDifference(held, held)) << "the move never showed";
}

}  // namespace
}  // namespace pf
