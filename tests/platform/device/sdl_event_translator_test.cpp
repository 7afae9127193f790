/*
 * Feeds hand-made SDL events through the translator and checks the pointer, keys, wheel and window
 * reports that the game would read that frame. Small builders make one event each, and Pump runs a
 * batch of them as one frame: begin the input, handle the events in order, then finish. State
 * carries over from frame to frame in the same Pump, so most tests are short stories whose later
 * lines rest on the earlier ones. The last tests work on SdlWindow instead, one with events pushed
 * through SDL's own queue and one on the pure sizing rule.
 */
#include "platform/device/sdl/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/device/sdl/sdl_window.h"

namespace pf {
namespace {

// The position is in window pixels with y growing downwards, as SDL gives it. Passing
// SDL_TOUCH_MOUSEID as `which` makes it a mouse event that SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, so the pixels a test expects
// depend on the translator's current size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// One frame as the window's pump runs it.
class Pump {
  public:
    // All expected coordinates follow from this 400 x 800 size until a test sends a new one: y is
    // flipped as 800 - y, so an SDL y of 50 reads as 750.
    Pump() : t(400, 800, false) {}
    WindowEvents frame(std::initializer_list<SDL_Event> events) {
        WindowEvents out;
        // Has to come before the events: it ends the one-frame answers of the previous batch, such
        // as getMouseButtonDown and the scroll delta, while held buttons and keys stay held.
        input.beginFrame();
        for (const SDL_Event& e : events) t.handle(e, input, out);
        // Comes after the last event because the report is about the whole batch: a window hidden
        // and restored within one frame is expected to report neither transition.
        t.finish(out);
        return out;
    }
    SdlEventTranslator t;
    Input input;
};

TEST(SdlEventTranslatorTest, MouseDrivesThePrimaryPointerWithYUp) {
    Pump p;
    p.frame({mouseMotion(100, 50)});
    EXPECT_EQ(p.input.mousePosition(), Vec2(100, 750));
    // The press carries its own position, so the pointer jumps to (120, 800 - 700 = 100) with no
    // motion event before it.
    p.frame({mouseButton(SDL_MOUSEBUTTONDOWN, 120, 700)});
    EXPECT_TRUE(p.input.getMouseButtonDown());
    EXPECT_EQ(p.input.mousePosition(), Vec2(120, 100));
    // The right button is pressed at (0, 0) after the motion. The pointer must stay at the
    // motion's (130, 110), and the press must not count as a new one of the primary button.
    p.frame({mouseMotion(130, 690), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(p.input.getMouseButton());
    EXPECT_FALSE(p.input.getMouseButtonDown());
    EXPECT_EQ(p.input.mousePosition(), Vec2(130, 110));
    // Letting go of the right button must not end the hold of the left one.
    p.frame({mouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(p.input.getMouseButton());
    p.frame({mouseButton(SDL_MOUSEBUTTONUP, 140, 680)});
    EXPECT_TRUE(p.input.getMouseButtonUp());
    EXPECT_FALSE(p.input.getMouseButton());
}

TEST(SdlEventTranslatorTest, FingersMapToTouchesAndSynthesisedMouseIsIgnored) {
    Pump p;
    // Finger 7 lands first and becomes the pointer, at 0.25 x 400 = 100 and 800 - 0.25 x 800 =
    // 600. The derived mouse press at (3, 3) would otherwise move it to (3, 797).
    p.frame({finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
             mouseButton(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});  // a second finger is not the pointer
    ASSERT_EQ(p.input.touchCount(), 1);
    EXPECT_EQ(p.input.getTouch(0).position, Vec2(100, 600));
    EXPECT_EQ(p.input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(p.input.getMouseButtonDown());
    // The derived motion stands last in the batch, so if it were let through the pointer would end
    // at (1, 799) and not at finger 7's (200, 400).
    p.frame({finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
             mouseMotion(1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(p.input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(p.input.mousePosition(), Vec2(200, 400));
    // Neither the second finger nor the derived mouse release may end the press that finger 7
    // still holds.
    p.frame({finger(SDL_FINGERUP, 8, 0.f, 0.f),
             mouseButton(SDL_MOUSEBUTTONUP, 3, 3, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(p.input.getMouseButton());
    // The lift has a position too: y = 1 is the bottom edge, 800 - 800 = 0. The touch can still be
    // read in this frame, with its phase Ended.
    p.frame({finger(SDL_FINGERUP, 7, 0.5f, 1.f)});
    EXPECT_TRUE(p.input.getMouseButtonUp());
    EXPECT_EQ(p.input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(p.input.mousePosition(), Vec2(200, 0));
}

TEST(SdlEventTranslatorTest, KeysTheGameReads) {
    Pump p;
    // F5 is not in the table below; pressing it must not turn up as some other key.
    p.frame({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_F5)});
    EXPECT_TRUE(p.input.getKeyDown(Key::Escape));
    EXPECT_FALSE(p.input.getKeyDown(Key::O));
    // A repeat is not a fresh press, so getKeyDown stays false although a key-down event arrived.
    // The release in the same batch then ends the hold.
    p.frame({key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_FALSE(p.input.getKeyDown(Key::Escape));
    EXPECT_FALSE(p.input.getKey(Key::Escape));
    // Several keycodes may lead to one Key: Return and keypad Enter both give Enter, and the back
    // button gives Escape as the Escape key does.
    const struct {
        SDL_Keycode sym;
        Key key;
    } keys[] = {{SDLK_o, Key::O},
                {SDLK_z, Key::Z},
                {SDLK_y, Key::Y},
                {SDLK_h, Key::H},
                {SDLK_d, Key::D},
                {SDLK_a, Key::A},
                {SDLK_n, Key::N},
                {SDLK_SPACE, Key::Space},
                {SDLK_RETURN, Key::Enter},
                {SDLK_KP_ENTER, Key::Enter},
                {SDLK_LEFT, Key::Left},
                {SDLK_RIGHT, Key::Right},
                {SDLK_UP, Key::Up},
                {SDLK_DOWN, Key::Down},
                {SDLK_TAB, Key::Tab},
                {SDLK_F1, Key::F1},
                {SDLK_F2, Key::F2},
                {SDLK_F11, Key::F11},
                {SDLK_AC_BACK, Key::Escape},
                {SDLK_0, Key::Num0},
                {SDLK_7, Key::Num7},
                {SDLK_9, Key::Num9},
                {SDLK_KP_0, Key::Num0},
                {SDLK_KP_1, Key::Num1},
                {SDLK_KP_9, Key::Num9},
                {SDLK_BACKSPACE, Key::Backspace}};
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.sym));
        p.frame({key(SDL_KEYDOWN, k.sym)});
        EXPECT_TRUE(p.input.getKeyDown(k.key));
        // Each key is let go before the next entry, so that a second keycode for the same Key
        // starts from a key that is up and can show a fresh press.
        p.frame({key(SDL_KEYUP, k.sym)});
        EXPECT_FALSE(p.input.getKey(k.key));
    }
}

TEST(SdlEventTranslatorTest, EitherKeyOfAPairHoldsTheModifier) {
    Pump p;
    p.frame({key(SDL_KEYDOWN, SDLK_LCTRL), key(SDL_KEYDOWN, SDLK_z)});
    EXPECT_TRUE(p.input.getKey(Key::Ctrl));
    EXPECT_TRUE(p.input.getKeyDown(Key::Z));
    // Right goes down before left comes up, in one batch. A single flag for Ctrl would be cleared
    // by the left key's release, so the two sides have to be tracked apart.
    p.frame({key(SDL_KEYDOWN, SDLK_RCTRL), key(SDL_KEYUP, SDLK_LCTRL)});
    EXPECT_TRUE(p.input.getKey(Key::Ctrl)) << "the right one still holds it";
    p.frame({key(SDL_KEYUP, SDLK_RCTRL), key(SDL_KEYDOWN, SDLK_RSHIFT)});
    EXPECT_FALSE(p.input.getKey(Key::Ctrl));
    EXPECT_TRUE(p.input.getKey(Key::Shift));
    // A key let go in another window never comes back up here.
    p.frame({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    p.frame({});
    EXPECT_FALSE(p.input.getKey(Key::Shift));
    // Z went down in the first frame and never got a key-up event; only the loss of focus can have
    // released it.
    EXPECT_FALSE(p.input.getKey(Key::Z));
}

TEST(SdlEventTranslatorTest, WheelStepsAddUpInAFrame) {
    Pump p;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_Event flipped = wheel;
    // A flipped wheel reports its steps with the opposite sign, so y = 1 has to read as -1.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    p.frame({wheel, wheel});
    EXPECT_EQ(p.input.mouseScrollDelta(), Vec2(0, 2));
    p.frame({flipped});
    EXPECT_EQ(p.input.mouseScrollDelta(), Vec2(0, -1));
    // An empty frame still begins the input, which brings the delta back to zero.
    p.frame({});
    EXPECT_EQ(p.input.mouseScrollDelta(), Vec2(0, 0));
}

TEST(SdlEventTranslatorTest, ANewSizeIsReportedAndFingersMapOntoIt) {
    Pump p;
    SDL_Event sized = window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // For a size change SDL puts the new width in data1 and the height in data2.
    sized.window.data1 = 1000;
    sized.window.data2 = 500;
    WindowEvents out = p.frame({sized});
    EXPECT_TRUE(out.resized);
    EXPECT_EQ(out.width, 1000);
    EXPECT_EQ(out.height, 500);
    EXPECT_TRUE(out.needsRedraw);
    EXPECT_FALSE(p.frame({sized}).resized) << "the same size again is no change";
    // Mapped with the new size: 0.5 x 1000 = 500, and the top edge is now y = 500.
    p.frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.f)});
    EXPECT_EQ(p.input.mousePosition(), Vec2(500, 500));
    // The flip uses the new height as well, 500 - 10 = 490. The mouse moves the pointer although
    // finger 1 is still down.
    p.frame({mouseMotion(10, 10)});
    EXPECT_EQ(p.input.mousePosition(), Vec2(10, 490));
}

TEST(SdlEventTranslatorTest, LeavingWithTheButtonHeldReleasesIt) {
    Pump p;
    p.frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMotion(399, 20)});
    // A leave event has no position, so the release happens where the pointer was last seen, at
    // (399, 800 - 20 = 780).
    p.frame({window(SDL_WINDOWEVENT_LEAVE)});
    EXPECT_TRUE(p.input.getMouseButtonUp());
    EXPECT_FALSE(p.input.getMouseButton());
    EXPECT_EQ(p.input.mousePosition(), Vec2(399, 780));
    // The release that follows outside is not a second one.
    p.frame({mouseButton(SDL_MOUSEBUTTONUP, 500, 20)});
    EXPECT_FALSE(p.input.getMouseButtonUp());
}

TEST(SdlEventTranslatorTest, WindowLifecycleIsReportedOncePerTransition) {
    const struct {
        const char* name;
        std::vector<Uint8> events;
        // `background` and `back` are the transitions expected in the frame, `inBackground` the
        // state it ends in. Within a single frame, going away and returning cancel out but still
        // ask for a redraw.
        bool background, back, redraw, inBackground;
    } cases[] = {
        {"hidden then minimized",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
         true,
         false,
         false,
         true},
        {"restored then shown",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_SHOWN},
         false,
         false,
         true,
         false},
        {"exposed while in front", {SDL_WINDOWEVENT_EXPOSED}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pump p;
        WindowEvents out;
        p.input.beginFrame();
        // The events come from a vector, which Pump::frame cannot take, so its steps are written
        // out here with the same order.
        for (Uint8 ev : c.events) p.t.handle(window(ev), p.input, out);
        p.t.finish(out);
        EXPECT_EQ(out.wentToBackground, c.background);
        EXPECT_EQ(out.cameBack, c.back);
        EXPECT_EQ(out.needsRedraw, c.redraw);
        EXPECT_EQ(out.inBackground, c.inBackground);
        EXPECT_FALSE(out.quitRequested);
    }

    Pump p;
    p.frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    WindowEvents out = p.frame({window(SDL_WINDOWEVENT_HIDDEN)});
    EXPECT_TRUE(out.wentToBackground);
    EXPECT_TRUE(p.input.getMouseButtonUp());  // a drag does not outlive the window
    // Minimised a frame after being hidden: the window was in the background already, so no second
    // transition is reported.
    out = p.frame({window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_FALSE(out.wentToBackground);
    out = p.frame({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_TRUE(out.cameBack);
    EXPECT_TRUE(out.needsRedraw);
    out = p.frame({window(SDL_WINDOWEVENT_EXPOSED)});
    EXPECT_FALSE(out.cameBack);

    // Closing the window and SDL's own quit event must both ask to quit.
    for (SDL_Event quit : {window(SDL_WINDOWEVENT_CLOSE), SDL_Event{SDL_QUIT}}) {
        EXPECT_TRUE(p.frame({quit}).quitRequested);
    }
}

// Maximised, minimised, restored from the task bar: the window is maximised still, and its
// placement (what the next launch opens at) says so until it is restored from maximised.
TEST(SdlWindowTest, AMaximisedWindowBackFromTheTaskBarIsMaximisedStill) {
    SdlWindow w(WindowPlacement{.width = 640, .height = 480}, nullptr);
    Input input;
    auto send = [&](std::initializer_list<Uint8> events) {
        for (Uint8 ev : events) {
            SDL_Event e = window(ev);
            // Addresses the event to this very window, as SDL does with real ones.
            e.window.windowID = SDL_GetWindowID(w.window());
            SDL_PushEvent(&e);
        }
        WindowEvents out;
        w.pollEvents(input, out);
        return out;
    };
    EXPECT_FALSE(w.placement().maximized);
    send({SDL_WINDOWEVENT_MAXIMIZED});
    EXPECT_TRUE(w.placement().maximized);
    EXPECT_TRUE(send({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}).wentToBackground);
    EXPECT_TRUE(w.placement().maximized) << "while minimised";
    EXPECT_TRUE(send({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}).cameBack);
    EXPECT_TRUE(w.placement().maximized) << "back from the task bar";
    // As SDL tells it on X11: restored, shown, then maximised and restored at once.
    send({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED});
    send({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MAXIMIZED,
          SDL_WINDOWEVENT_RESTORED});
    EXPECT_TRUE(w.placement().maximized) << "back from the task bar, as X11 tells it";
    // SDL uses the same event for leaving the task bar and for leaving the maximised state. Here
    // the window is already in front, so it can only mean the latter.
    send({SDL_WINDOWEVENT_RESTORED});
    EXPECT_FALSE(w.placement().maximized) << "restored from maximised";
    EXPECT_EQ(w.placement().width, 640);
    // A window minimised while not maximised comes back not maximised.
    send({SDL_WINDOWEVENT_MINIMIZED});
    send({SDL_WINDOWEVENT_RESTORED});
    EXPECT_FALSE(w.placement().maximized);
}

TEST(SdlWindowTest, TheFirstWindowFitsTheDisplayInItsOrientation) {
    const struct {
        int usableW, usableH, w, h;
    } cases[] = {
        {1920, 1050, 1426, 892},  // a landscape desktop: 85 % of its height, 16:10
        {1280, 720, 978, 612},   {3000, 1000, 1360, 850},  // a very wide one: no wider than 16:10
        {801, 801, 680, 680},    {1080, 1920, 972, 1728},  // portrait: 9:16 of 90 % of its height
        {500, 1920, 500, 888},                             // narrower than that: as wide as it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.usableW << "x" << c.usableH);
        // Sizes are cut to whole pixels. 801 x 801 counts as landscape: 0.85 x 801 = 680.85 gives
        // 680 both ways. For 1080 x 1920 the height is 0.9 x 1920 = 1728 and the width 1728 x 9 /
        // 16 = 972. At 500 x 1920 those 972 do not fit, so the width is 500 and the height 500 x
        // 16 / 9 = 888.
        const WindowSize s = SdlWindow::firstSizeFor(c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
    }
}

}  // namespace
}  // namespace pf
