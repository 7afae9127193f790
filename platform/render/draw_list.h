#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_device.h"

namespace pf {

class Sprite;

struct DrawCommand {
    const Sprite* sprite = nullptr;  // nullptr: a flat fill of `dst` with `tint`
    IntRect src;                     // part of the sprite, in its pixels
    PixelRect dst;                   // on the output, y down
    Color tint = Color::white();
    bool highlight = false;  // draw the sprite's highlighted copy instead
    int clip = -1;           // index into the list's clip rectangles, -1 for none
    // Who drew it and which of its commands it is: the same thing from one frame to the next.
    // Set by the list; never dereferenced (the owner may be gone by the next frame).
    const void* owner = nullptr;
    uint32_t part = 0;
    // The sprite's identity and pixels when the command was made, so that a list can be
    // compared with a later one after its sprites changed or went.
    uint64_t spriteId = 0;
    uint32_t revision = 0;
};

// One frame's drawing, in order. Its signature tells whether two frames would look the same,
// so that a frame that changes nothing need not be drawn and presented again.
class DrawList {
  public:
    void clear();
    // The commands added from now on belong to `owner` (numbered from 0).
    void setOwner(const void* owner) {
        owner_ = owner;
        part_ = 0;
    }
    void add(const DrawCommand& c);
    // Draws a whole sprite into `dst`; nine-sliced when the sprite has borders (scaled by
    // `borderScale`, pixels of the output per pixel of the sprite).
    void addSprite(const Sprite& sprite, const PixelRect& dst, Color tint, int clip = -1,
                   float borderScale = 1.f);
    void addFill(const PixelRect& dst, Color color, int clip = -1);
    int addClip(const IntRect& clip);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<IntRect>& clips() const { return clips_; }
    uint64_t signature() const;

  private:
    std::vector<DrawCommand> commands_;
    std::vector<IntRect> clips_;
    const void* owner_ = nullptr;
    uint32_t part_ = 0;
};

// Anything besides sprite renderers that draws: user-interface canvases. Sources draw after
// every sprite, in ascending drawOrder().
class DrawSource {
  public:
    virtual ~DrawSource() = default;
    virtual int drawOrder() const { return 0; }
    virtual void collect(DrawList& list) = 0;
};

}  // namespace pf
