#include "platform/device/sdl/sdl_event_translator.h"

#include <SDL.h>

namespace pf {

SdlEventTranslator::SdlEventTranslator(int width, int height, bool captureMouse)
    : width_(width), height_(height), captureMouse_(captureMouse) {}

void SdlEventTranslator::releasePointer(Input& input) {
    if (mouseHeld_) input.pointerUp(last_);
    if (fingerHeld_) input.touchUp(last_);
    mouseHeld_ = false;
    fingerHeld_ = false;
    if (captured_) SDL_CaptureMouse(SDL_FALSE);
    captured_ = false;
}

void SdlEventTranslator::setBackground(bool background, Input& input, WindowEvents& out) {
    if (background == background_) return;
    if (background) {
        releasePointer(input);
        input.releaseAll();
    }
    background_ = background;
    out.wentToBackground = background;
    out.cameBack = !background;
    if (!background) out.needsRedraw = true;
}

void SdlEventTranslator::handle(const SDL_Event& e, Input& input, WindowEvents& out) {
    if (!pollStarted_) {
        pollStarted_ = true;
        pollStartedInBackground_ = background_;
    }
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            last_ = flip(float(e.motion.x), float(e.motion.y));
            input.pointerMove(last_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            last_ = flip(float(e.button.x), float(e.button.y));
            input.pointerDown(last_);
            mouseHeld_ = true;
            if (captureMouse_ && !captured_) captured_ = SDL_CaptureMouse(SDL_TRUE) == 0;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            last_ = flip(float(e.button.x), float(e.button.y));
            if (mouseHeld_) input.pointerUp(last_);
            mouseHeld_ = false;
            if (captured_) SDL_CaptureMouse(SDL_FALSE);
            captured_ = false;
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerHeld_) break;
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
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
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    k = Key::Escape;
                    break;
                case SDLK_o:
                    k = Key::O;
                    break;
                default:
                    return;
            }
            if (e.type == SDL_KEYUP) {
                input.keyUp(k);
            } else if (!e.key.repeat) {
                input.keyDown(k);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true, input, out);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.needsRedraw = true;
                    setBackground(false, input, out);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false, input, out);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (mouseHeld_ && !captured_) releasePointer(input);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    out.quitRequested = true;
                    break;
                default:
                    break;
            }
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

void SdlEventTranslator::finish(WindowEvents& out) {
    if (pollStarted_ && background_ == pollStartedInBackground_) {
        out.wentToBackground = false;
        out.cameBack = false;
    }
    pollStarted_ = false;
    out.inBackground = background_;
}

}  // namespace pf
