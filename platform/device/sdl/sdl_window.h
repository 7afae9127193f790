#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/input.h"
#include "platform/device/sdl/sdl_event_translator.h"
#include "platform/device/sdl_render_device.h"

struct SDL_Window;

namespace pf {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The game's window, "Tenfold", centred and of fixed size, with its GPU renderer (the
// software one when there is none, or when its OpenGL draws on the CPU), batching on and no
// vertical sync. Owns SDL's video and events subsystems for its lifetime; audio is the audio
// device's. Throws std::runtime_error when SDL can make no window or renderer.
class SdlWindow {
  public:
    // A size of 0 picks defaultSize(). `rendererNote`, when given, is a file that remembers
    // which renderer the machine's OpenGL turned out to call for, so that later starts need
    // not create one to find out.
    SdlWindow(int width = 0, int height = 0, std::filesystem::path rendererNote = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Portrait 9:16 for a usable display area: about 90 % of its height (and never wider than
    // it), both sides even.
    static WindowSize portraitSizeFor(int usableWidth, int usableHeight);
    // portraitSizeFor the main display's usable bounds (1080 x 1920 scaled to fit when unknown).
    static WindowSize defaultSize();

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
    int width_ = 0;
    int height_ = 0;
    bool sdlStarted_ = false;
    bool probed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlEventTranslator events_;
};

}  // namespace pf
