#pragma once

#include <memory>

#include "platform/device/surface_output.h"

struct SDL_Surface;
struct SDL_Window;

namespace pf {

// A window's pixels in memory shared with its X server, for a software renderer to draw on,
// shown with the server's shared-memory image copy. SDL's own window surface makes a new shared
// segment at every new size, and a window being resized continuously spent most of its time
// making and dropping them; this one keeps its segment at the largest size seen, so a smaller
// size reuses it, and a larger one makes a new one with room to spare.
class X11FrameBuffer : public SurfaceOutput {
  public:
    // For the window at this size; nullptr when it is not an X11 window, or its server cannot
    // share memory with this process (a remote display) or shows pixels in another format.
    static std::unique_ptr<X11FrameBuffer> attach(SDL_Window* window, int width, int height);
    ~X11FrameBuffer() override;
    X11FrameBuffer(const X11FrameBuffer&) = delete;
    X11FrameBuffer& operator=(const X11FrameBuffer&) = delete;

    SDL_Surface* surface() const override { return surface_; }
    bool resize(int width, int height) override;
    void show(const SDL_Rect* rects, int count) override;
    // The size in pixels the shared memory holds now.
    int capacityWidth() const;
    int capacityHeight() const;

  private:
    struct Server;
    struct Segment;
    X11FrameBuffer(std::unique_ptr<Server> server, std::unique_ptr<Segment> segment,
                   SDL_Surface* surface);

    std::unique_ptr<Server> server_;
    std::unique_ptr<Segment> segment_;
    SDL_Surface* surface_;
};

}  // namespace pf
