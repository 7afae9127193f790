#pragma once

struct SDL_Rect;
struct SDL_Surface;

namespace pf {

// Pixels that a software renderer draws on and that a window shows: what stands in for SDL's
// own window surface where the platform has a cheaper way.
class SurfaceOutput {
  public:
    virtual ~SurfaceOutput() = default;
    // Always the window's size, and the same surface for the output's lifetime, so a renderer
    // made on it keeps working across resizes.
    virtual SDL_Surface* surface() const = 0;
    // Follows a new window size; the pixels are undefined until drawn. False when there was no
    // memory for it: the surface keeps its size.
    virtual bool resize(int width, int height) = 0;
    // Shows these parts of the surface, or all of it when `count` is 0, and returns once they
    // are shown (the surface may be drawn on again).
    virtual void show(const SDL_Rect* rects, int count) = 0;
};

}  // namespace pf
