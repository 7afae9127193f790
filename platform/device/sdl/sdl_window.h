#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/input.h"
#include "platform/device/sdl/sdl_event_translator.h"
#include "platform/device/sdl_render_device.h"
#include "platform/render/image.h"

struct SDL_Window;

namespace pf {

class Storage;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Where the window is and how: its size and place while neither maximised nor full screen
// (x, y of kCentred: centred), and whether it is either.
struct WindowPlacement {
    static constexpr int kCentred = -1000000;
    int x = kCentred;
    int y = kCentred;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool fullScreen = false;
};

// The game's window, "Tenfold", resizable and maximisable, with its GPU renderer (the software
// one when there is none, or when its OpenGL draws on the CPU), batching on and no vertical
// sync. Owns SDL's video and events subsystems for its lifetime; audio is the audio device's.
// Throws std::runtime_error when SDL can make no window or renderer.
class SdlWindow {
  public:
    // A size of 0 picks defaultSize(). `noteStore`, when given, keeps a RendererNote, which
    // remembers which renderer the machine's OpenGL turned out to call for, so that later
    // starts need not create one to find out.
    SdlWindow(int width = 0, int height = 0, const Storage* noteStore = nullptr);
    // At a placement; a place that no display shows any more is centred instead.
    SdlWindow(WindowPlacement placement, const Storage* noteStore);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Portrait 9:16 for a usable display area: about 90 % of its height (and never wider than
    // it), both sides even.
    static WindowSize portraitSizeFor(int usableWidth, int usableHeight);
    // The first window for a usable display area, in the display's orientation: on a portrait
    // one portraitSizeFor, on a landscape one 85 % of its height and at most 16:10 (so the
    // cards are large), both sides even.
    static WindowSize firstSizeFor(int usableWidth, int usableHeight);
    // firstSizeFor the main display's usable bounds (1080 x 1920 scaled to fit when unknown).
    static WindowSize defaultSize();
    // A message box with an OK button, waiting for it, where there is a display to show it on
    // (none on the offscreen and dummy drivers); false when none was shown.
    static bool showMessage(const std::string& title, const std::string& text);

    // Never smaller than this; a narrower shape than `minAspect` (width over height) is
    // widened back to it.
    void setMinimumSize(int width, int height, float minAspect);
    // The picture the window manager and the task bar show for the window.
    void setIcon(const Image& icon);
    // Full screen on the window's display, or back.
    void toggleFullScreen();
    WindowPlacement placement() const;

    RenderDevice& device() { return *device_; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* window() const { return window_; }
    const char* rendererName() const;

    // Feeds a frame's input: calls input.beginFrame() once, then translates every pending event.
    void pollEvents(Input& input, WindowEvents& out);
    // Sleeps until an event is pending (left in the queue) or `seconds` have passed.
    void waitForEvent(double seconds);
    // Whether an OpenGL renderer was made (and dropped) to see whether it draws on the CPU.
    bool probedOpenGl() const { return probed_; }
    bool inBackground() const { return events_.inBackground(); }

  private:
    void create(WindowPlacement placement, const Storage* noteStore);
    void followShape(const WindowEvents& events);
    void followPixels();

    int width_ = 0;
    int height_ = 0;
    WindowPlacement normal_;  // the last size and place neither maximised nor full screen
    float minAspect_ = 0.f;
    bool sdlStarted_ = false;
    bool probed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The software renderer's own pixels, where the platform shows them more cheaply than
    // SDL's window surface (X11 with shared memory).
    std::unique_ptr<SurfaceOutput> output_;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlEventTranslator events_;
};

}  // namespace pf
