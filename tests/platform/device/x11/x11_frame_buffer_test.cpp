// Runs on a virtual X display of its own (see CMakeLists.txt): what the window shows is read
// back from the server.
#include "platform/device/x11/x11_frame_buffer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/input.h"
#include "platform/device/sdl/sdl_window.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pf {
namespace {

// The X11 handles behind an SDL window; the display is null when SDL runs it on another window
// system.
struct Shown {
    Display* display = nullptr;
    Window window = 0;
};

Shown shownOf(SDL_Window* w) {
    SDL_SysWMinfo wm;
    // Must be set before the call: SDL reads the version to know which layout of the struct the
    // caller was built with.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    return {wm.info.x11.display, wm.info.x11.window};
}

// The window's pixel as the server has it, 0xRRGGBB.
uint32_t shownPixel(SDL_Window* w, int x, int y) {
    const Shown s = shownOf(w);
    // Waits until the server has worked through the requests sent so far, so that the pixel is
    // read after the drawing and not before it.
    XSync(s.display, False);
    XImage* img = XGetImage(s.display, s.window, x, y, 1, 1, AllPlanes, ZPixmap);
    // Cannot be mistaken for a real pixel: those are masked to 24 bits below, and this value has
    // its top byte set.
    if (!img) return 0xdeadbeef;
    const uint32_t p = uint32_t(XGetPixel(img, 0, 0)) & 0xffffffu;
    // The caller owns what XGetImage returns.
    XDestroyImage(img);
    return p;
}

// A null `r` fills the whole surface. The casts keep the low byte of each shift: 0x204080 >> 8 is
// 0x2040, which leaves 0x40 for green.
void fill(SDL_Surface* s, const SDL_Rect* r, uint32_t rgb) {
    SDL_FillRect(s, r, SDL_MapRGB(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb)));
}

class X11FrameBufferTest : public ::testing::Test {
  protected:
    // One connection to the server for all the tests: a server that resets when its last
    // client leaves would refuse the next test's for a moment.
    static void SetUpTestSuite() { videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    static void TearDownTestSuite() {
        // Undoes only a start that succeeded, since SDL counts the starts and stops of a
        // subsystem.
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ASSERT_TRUE(videoStarted) << SDL_GetError();
        // The tests read pixels through native X11 handles, so any other driver has to stop them
        // here. A fatal failure in SetUp skips the test's body.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        window = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // On a bare server the window is on the screen once mapped, with nothing over it.
        XSync(shownOf(window).display, False);
    }
    void TearDown() override {
        // Null when SetUp failed early, or when a test has destroyed the window itself.
        if (window) SDL_DestroyWindow(window);
    }
    static inline bool videoStarted = false;
    SDL_Window* window = nullptr;
};

TEST_F(X11FrameBufferTest, ShowsWholeFramesAndParts) {
    auto out = X11FrameBuffer::attach(window, 320, 240);
    ASSERT_NE(out, nullptr);
    SDL_Surface* s = out->surface();
    ASSERT_EQ(s->w, 320);
    ASSERT_EQ(s->h, 240);
    fill(s, nullptr, 0x204080);
    // No rectangles means the whole frame is shown.
    out->show(nullptr, 0);
    EXPECT_EQ(shownPixel(window, 0, 0), 0x204080u);
    EXPECT_EQ(shownPixel(window, 319, 239), 0x204080u);

    // A new frame everywhere, shown only in one part: the rest stays what was shown.
    fill(s, nullptr, 0xff0000);
    // Covers x from 100 to 139 and y from 50 to 79. The checks take its first and last pixel and
    // the ones just outside, at x = 140 and x = 99, where the surface is red already but the
    // window must not be.
    const SDL_Rect part{100, 50, 40, 30};
    out->show(&part, 1);
    EXPECT_EQ(shownPixel(window, 100, 50), 0xff0000u);
    EXPECT_EQ(shownPixel(window, 139, 79), 0xff0000u);
    EXPECT_EQ(shownPixel(window, 140, 79), 0x204080u);
    EXPECT_EQ(shownPixel(window, 99, 50), 0x204080u);
}

TEST_F(X11FrameBufferTest, SmallerSizesReuseTheMemoryAndLargerOnesGrowIt) {
    auto out = X11FrameBuffer::attach(window, 320, 240);
    ASSERT_NE(out, nullptr);
    SDL_Surface* s = out->surface();
    // A renderer made once on the surface keeps drawing on it across every size.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    // The capacity is how large a frame the memory can hold, and may be more than the size asked
    // for. The steps below are built from it, so they hold whatever spare room there is.
    const int capW = out->capacityWidth(), capH = out->capacityHeight();
    EXPECT_GE(capW, 320);
    EXPECT_GE(capH, 240);

    // Shrink, fill the capacity exactly, go past it, then shrink again. Only the third step may
    // allocate, and the last one must keep the grown memory.
    const struct {
        int w, h;
        bool grows;
        uint32_t rgb;
    } steps[] = {
        {300, 200, false, 0x00ff00},
        {capW, capH, false, 0x0000ff},
        {capW + 40, capH + 30, true, 0xffff00},
        {250, 180, false, 0x00ffff},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
        const int beforeW = out->capacityWidth(), beforeH = out->capacityHeight();
        void* const before = s->pixels;
        ASSERT_TRUE(out->resize(step.w, step.h));
        // The window has to follow, because the far corner read back below must lie inside it.
        SDL_SetWindowSize(window, step.w, step.h);
        // The surface object stays the same and only its pixels may move; that is what lets the
        // renderer made above go on working.
        ASSERT_EQ(out->surface(), s);
        EXPECT_EQ(s->w, step.w);
        EXPECT_EQ(s->h, step.h);
        if (step.grows) {
            EXPECT_GE(out->capacityWidth(), step.w);
            EXPECT_GE(out->capacityHeight(), step.h);
            EXPECT_NE(s->pixels, before);
        } else {
            EXPECT_EQ(out->capacityWidth(), beforeW);
            EXPECT_EQ(out->capacityHeight(), beforeH);
            EXPECT_EQ(s->pixels, before);
        }
        // A null viewport means the whole target, so this makes the renderer take up the surface's
        // new size.
        ASSERT_EQ(SDL_RenderSetViewport(r, nullptr), 0);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        EXPECT_EQ(ow, step.w);
        EXPECT_EQ(oh, step.h);
        SDL_SetRenderDrawColor(r, Uint8(step.rgb >> 16), Uint8(step.rgb >> 8), Uint8(step.rgb),
                               255);
        SDL_RenderClear(r);
        // SDL may queue render commands. Without the flush the clear might not have reached the
        // surface when it is shown.
        SDL_RenderFlush(r);
        out->show(nullptr, 0);
        EXPECT_EQ(shownPixel(window, 0, 0), step.rgb);
        EXPECT_EQ(shownPixel(window, step.w - 1, step.h - 1), step.rgb);
    }
    // The renderer draws on the surface of `out`, so it goes first.
    SDL_DestroyRenderer(r);
}

TEST_F(X11FrameBufferTest, RefusesAnEmptySize) {
    EXPECT_EQ(X11FrameBuffer::attach(window, 0, 240), nullptr);
    auto out = X11FrameBuffer::attach(window, 320, 240);
    ASSERT_NE(out, nullptr);
    // A refused resize must leave the surface as it was, still 320 wide.
    EXPECT_FALSE(out->resize(0, 10));
    EXPECT_EQ(out->surface()->w, 320);
}

// The game's window draws through it, and follows the window's size.
TEST_F(X11FrameBufferTest, TheWindowsDeviceDrawsAndFollowsResizes) {
    SDL_DestroyWindow(window);
    // Keeps TearDown from destroying the window a second time.
    window = nullptr;
    SdlWindow win(400, 300);
    EXPECT_STREQ(win.rendererName(), "software");
    RenderDevice& dev = win.device();
    ASSERT_TRUE(dev.keepsFrame());
    auto frame = [&](uint32_t rgb) {
        dev.beginFrame(Color::bytes(Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb)));
        // The square covers pixels 10 to 29 both ways, so (5, 5) shows the background and (15, 15)
        // the square, at every size tested.
        dev.fillRect({10.f, 10.f, 20.f, 20.f}, Color::bytes(255, 255, 255));
        dev.present();
    };
    frame(0x336699);
    EXPECT_EQ(shownPixel(win.window(), 5, 5), 0x336699u);
    EXPECT_EQ(shownPixel(win.window(), 15, 15), 0xffffffu);
    EXPECT_EQ(shownPixel(win.window(), 399, 299), 0x336699u);

    Input input;
    // One size smaller than the 400 x 300 start and one larger.
    for (const auto& [w, h] : {std::pair{360, 280}, std::pair{700, 500}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(win.window(), w, h);
        WindowEvents events;
        // The new size arrives later, as an event, so this polls until it is seen, for 200 rounds
        // of 5 ms or about a second. Only the width ends the wait; the asserts after it check both
        // sides.
        for (int i = 0; i < 200 && win.width() != w; ++i) {
            XSync(shownOf(win.window()).display, False);
            win.pollEvents(input, events);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(win.width(), w);
        ASSERT_EQ(win.height(), h);
        EXPECT_EQ(dev.width(), w);
        EXPECT_EQ(dev.height(), h);
        frame(0x993366);
        EXPECT_EQ(shownPixel(win.window(), w - 1, h - 1), 0x993366u);
        EXPECT_EQ(shownPixel(win.window(), 15, 15), 0xffffffu);
        // The device's own copy has to agree with what the server shows. The mask leaves out the
        // alpha byte.
        const Image read = dev.readPixels();
        ASSERT_EQ(read.width(), w);
        EXPECT_EQ(read.at(w - 1, h - 1) & 0xffffffu, 0x993366u);
    }
}

}  // namespace
}  // namespace pf
