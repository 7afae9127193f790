#pragma once

#include <cstdint>

#include "platform/core/input.h"

union SDL_Event;

namespace pf {

// What the window itself reports in one poll. Going to the background and coming back in the
// same poll cancel out; `inBackground` is the state after the poll.
struct WindowEvents {
    bool quitRequested = false;
    bool wentToBackground = false;
    bool cameBack = false;
    bool needsRedraw = false;
    bool inBackground = false;
    // The window took a new size (pixels), or was moved.
    bool resized = false;
    int width = 0;
    int height = 0;
    bool moved = false;
};

// Turns SDL events into pf::Input calls and window events. Kept apart from the window so it
// can be driven with made-up events and no display.
class SdlEventTranslator {
  public:
    // `captureMouse`: hold the mouse while a button is down, so that the release is seen outside
    // the window; without it, leaving the window with the button held releases it there.
    SdlEventTranslator(int width, int height, bool captureMouse);

    void handle(const SDL_Event& e, Input& input, WindowEvents& out);
    // The drawing's size in pixels, and its pixels per window point (the unit of mouse events
    // and window sizes): more than 1 on a high-density screen that the window draws for.
    void setPixels(int width, int height, float pixelsPerPoint);
    // Closes the poll: settles background transitions that cancelled out.
    void finish(WindowEvents& out);

    bool inBackground() const { return background_; }
    // Whether the window is maximised, as its events tell: a minimised window keeps what it
    // was, and a restore from the minimised state brings that back (SDL's flags forget it).
    bool maximized() const { return maximized_; }
    void setMaximized(bool maximized) { maximized_ = maximized; }
    bool pointerHeld() const { return mouseHeld_ || fingerHeld_; }

  private:
    Vec2 flip(float x, float y) const { return {x * scale_, float(height_) - y * scale_}; }
    void key(const SDL_Event& e, Input& input);
    void handleWindow(const SDL_Event& e, Input& input, WindowEvents& out);
    static constexpr unsigned kLeftCtrl = 1, kRightCtrl = 2, kLeftShift = 4, kRightShift = 8;
    static constexpr unsigned pairMask(Key k) {
        return k == Key::Ctrl ? kLeftCtrl | kRightCtrl : kLeftShift | kRightShift;
    }
    void releasePointer(Input& input);
    void setBackground(bool background, Input& input, WindowEvents& out);

    int width_;
    int height_;
    float scale_ = 1.f;
    bool captureMouse_;
    bool captured_ = false;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    int64_t finger_ = 0;
    Vec2 last_{};
    unsigned held_ = 0;  // the modifier keys held, by side
    bool background_ = false;
    bool pollStartedInBackground_ = false;
    bool pollStarted_ = false;
    bool maximized_ = false;
    bool minimized_ = false;
    uint8_t lastWindowEvent_ = 0;  // the last window event's kind
};

}  // namespace pf
