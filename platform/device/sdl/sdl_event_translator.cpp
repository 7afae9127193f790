/*
 * Turns SDL events into Input calls and window flags, and remembers between events what a single
 * one cannot tell: the button, finger and modifiers held, and whether the window is minimised,
 * maximised or in the background. The caller passes each event of a poll to handle() and then
 * calls finish() once, which settles the background flags. Positions are handed on in drawing
 * pixels with y growing upwards. Going to the background releases whatever is held, since its
 * release may never arrive here.
 */
#include "platform/device/sdl/sdl_event_translator.h"

#include <SDL.h>

#include <cmath>

namespace pf {

SdlEventTranslator::SdlEventTranslator(int width, int height, bool captureMouse)
    : width_(width), height_(height), captureMouse_(captureMouse) {}

void SdlEventTranslator::setPixels(int width, int height, float pixelsPerPoint) {
    width_ = width;
    height_ = height;
    // Mouse positions and window sizes are multiplied by this, so a zero or negative value falls
    // back to 1.
    scale_ = pixelsPerPoint > 0.f ? pixelsPerPoint : 1.f;
}

void SdlEventTranslator::releasePointer(Input& input) {
    // No event gives a position here, so the release happens at the last place seen, which mouse
    // and finger share.
    if (mouseHeld_) input.pointerUp(last_);
    if (fingerHeld_) input.touchUp(last_);
    mouseHeld_ = false;
    fingerHeld_ = false;
    if (captured_) SDL_CaptureMouse(SDL_FALSE);
    captured_ = false;
}

void SdlEventTranslator::setBackground(bool background, Input& input, WindowEvents& out) {
    // Minimised and then hidden counts as one move to the background, and input is released once.
    if (background == background_) return;
    if (background) {
        releasePointer(input);
        input.releaseAll();
        // Cleared along with Input's keys, so that the next modifier press counts as new.
        held_ = 0;
    }
    background_ = background;
    // Both flags are written, so the latest change in a poll wins over an earlier one.
    out.wentToBackground = background;
    out.cameBack = !background;
    if (!background) out.needsRedraw = true;
}

void SdlEventTranslator::handle(const SDL_Event& e, Input& input, WindowEvents& out) {
    // The state is noted before the poll's first event can change it; finish() compares against
    // it.
    if (!pollStarted_) {
        pollStarted_ = true;
        pollStartedInBackground_ = background_;
    }
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; they are skipped here
            // because the finger events are handled below.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            last_ = flip(float(e.motion.x), float(e.motion.y));
            input.pointerMove(last_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            last_ = flip(float(e.button.x), float(e.button.y));
            input.pointerDown(last_);
            mouseHeld_ = true;
            // SDL_CaptureMouse returns 0 on success. If it fails, captured_ stays false and
            // leaving the window releases the button instead.
            if (captureMouse_ && !captured_) captured_ = SDL_CaptureMouse(SDL_TRUE) == 0;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            last_ = flip(float(e.button.x), float(e.button.y));
            // The press may already have been released by releasePointer(), and a second pointerUp
            // must not follow.
            if (mouseHeld_) input.pointerUp(last_);
            mouseHeld_ = false;
            if (captured_) SDL_CaptureMouse(SDL_FALSE);
            captured_ = false;
            break;
        case SDL_FINGERDOWN:
            // One finger is followed at a time; others are ignored until it lifts. Touches that
            // SDL makes from the mouse are skipped too.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerHeld_) break;
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            // Finger positions are fractions of the window measured from the top: y 0.25 at a
            // height of 800 gives 600. They need no scale_, as width_ and height_ are already
            // pixels.
            last_ = {e.tfinger.x * float(width_), (1.f - e.tfinger.y) * float(height_)};
            input.touchDown(last_);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            last_ = {e.tfinger.x * float(width_), (1.f - e.tfinger.y) * float(height_)};
            if (e.type == SDL_FINGERUP) {
                input.touchUp(last_);
                fingerHeld_ = false;
            } else {
                input.touchMove(last_);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values reversed, so they are negated to give the usual
            // direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.wheel({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e, input);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e, input, out);
            // Stored after the call, because the restored case needs the window event before this
            // one.
            lastWindowEvent_ = e.window.event;
            break;
        case SDL_QUIT:
            out.quitRequested = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            out.needsRedraw = true;
            break;
        default:
            break;
    }
}

void SdlEventTranslator::handleWindow(const SDL_Event& e, Input& input, WindowEvents& out) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            setBackground(true, input, out);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            setBackground(true, input, out);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            maximized_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            out.needsRedraw = true;
            // Being asked to paint means the window can be seen, so this also ends the background
            // state.
            setBackground(false, input, out);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            setBackground(false, input, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Back from the task bar as it was left; otherwise no longer maximised.
            // X11 tells a maximised window's return twice: restored, then maximised
            // and restored at once.
            if (!minimized_ && lastWindowEvent_ != SDL_WINDOWEVENT_MAXIMIZED) maximized_ = false;
            // Cleared only after the test above, which must know whether this restore ends a
            // minimised state.
            minimized_ = false;
            setBackground(false, input, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go elsewhere never come back up here.
            input.releaseKeys();
            // If a Ctrl bit stayed set, the next press of that key would look like no change and
            // send no keyDown.
            held_ = 0;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (mouseHeld_ && !captured_) releasePointer(input);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.quitRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event gives window points: 411 at a scale of 2.625 is 1078.875, rounded to 1079
            // pixels. An empty or unchanged size reports no resize but still asks for a redraw.
            if (const int w = int(std::lround(float(e.window.data1) * scale_)),
                h = int(std::lround(float(e.window.data2) * scale_));
                w > 0 && h > 0 && (w != width_ || h != height_)) {
                width_ = w;
                height_ = h;
                out.resized = true;
                out.width = width_;
                out.height = height_;
            }
            out.needsRedraw = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            out.moved = true;
            break;
        default:
            break;
    }
}

void SdlEventTranslator::key(const SDL_Event& e, Input& input) {
    const SDL_Keycode sym = e.key.keysym.sym;
    // Either key of a pair holds the one the game reads; it lets go when both are up.
    auto pair = [&](Key k, unsigned bit) {
        // Left Ctrl down takes held_ from 0 to 1 and sends keyDown; right Ctrl down makes it 3 and
        // left up makes it 2, both silent; right up makes it 0 and sends keyUp. Key repeats change
        // no bit, so they send nothing.
        const unsigned before = held_;
        held_ = e.type == SDL_KEYDOWN ? (held_ | bit) : (held_ & ~bit);
        const bool was = (before & pairMask(k)) != 0, is = (held_ & pairMask(k)) != 0;
        if (is && !was) input.keyDown(k);
        if (was && !is) input.keyUp(k);
    };
    switch (sym) {
        case SDLK_LCTRL:
            return pair(Key::Ctrl, kLeftCtrl);
        case SDLK_RCTRL:
            return pair(Key::Ctrl, kRightCtrl);
        case SDLK_LSHIFT:
            return pair(Key::Shift, kLeftShift);
        case SDLK_RSHIFT:
            return pair(Key::Shift, kRightShift);
        default:
            break;
    }
    // Each path below either sets k or returns.
    Key k;
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            k = Key::Escape;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            k = Key::Enter;
            break;
        case SDLK_SPACE:
            k = Key::Space;
            break;
        case SDLK_a:
            k = Key::A;
            break;
        case SDLK_d:
            k = Key::D;
            break;
        case SDLK_h:
            k = Key::H;
            break;
        case SDLK_m:
            k = Key::M;
            break;
        case SDLK_n:
            k = Key::N;
            break;
        case SDLK_o:
            k = Key::O;
            break;
        case SDLK_y:
            k = Key::Y;
            break;
        case SDLK_z:
            k = Key::Z;
            break;
        case SDLK_LEFT:
            k = Key::Left;
            break;
        case SDLK_RIGHT:
            k = Key::Right;
            break;
        case SDLK_UP:
            k = Key::Up;
            break;
        case SDLK_DOWN:
            k = Key::Down;
            break;
        case SDLK_TAB:
            k = Key::Tab;
            break;
        case SDLK_F1:
            k = Key::F1;
            break;
        case SDLK_F2:
            k = Key::F2;
            break;
        case SDLK_F11:
            k = Key::F11;
            break;
        case SDLK_BACKSPACE:
            k = Key::Backspace;
            break;
        default:
            if (sym >= SDLK_0 && sym <= SDLK_9) {
                // Needs Num0 to Num9 to be consecutive in Key: SDLK_7 gives Num0 + 7.
                k = static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
            } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
                // SDL places keypad 0 after keypad 9, so 1 to 9 are counted from Num1 and 0 is
                // handled separately.
                k = static_cast<Key>(static_cast<int>(Key::Num1) + (sym - SDLK_KP_1));
            } else if (sym == SDLK_KP_0) {
                k = Key::Num0;
            } else {
                return;
            }
    }
    if (e.type == SDL_KEYUP) {
        input.keyUp(k);
    } else if (!e.key.repeat) {
        input.keyDown(k);
    }
}

void SdlEventTranslator::finish(WindowEvents& out) {
    // Minimised and restored within one poll ends as it began, so neither flag is reported;
    // needsRedraw stays set.
    if (pollStarted_ && background_ == pollStartedInBackground_) {
        out.wentToBackground = false;
        out.cameBack = false;
    }
    pollStarted_ = false;
    // Set even when the poll had no events, since the caller starts each poll with fresh flags.
    out.inBackground = background_;
}

}  // namespace pf
