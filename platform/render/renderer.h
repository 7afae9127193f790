#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/damage.h"
#include "platform/render/draw_list.h"

namespace pf {

class RenderDevice;
class Scene;
class SpriteRenderer;

// Draws a scene on a device: the sprite renderers in draw order (through the scene's main
// camera), then the draw sources (user interface). Each frame is compared with the one on the
// output: only the rectangles whose pixels change are cleared, redrawn (clipped) and
// presented, on a device that keeps its pixels between frames; a frame that changes nothing is
// not drawn at all. Elsewhere, or when forced, the whole frame is drawn.
class Renderer {
  public:
    explicit Renderer(RenderDevice& device) : device_(&device) {}

    RenderDevice& device() const { return *device_; }

    // Fills `list` with the scene's frame.
    void collect(Scene& scene, DrawList& list);
    // Draws what changed since the last frame into the device and presents it (everything when
    // forced); returns false when nothing changed and nothing was drawn.
    bool render(Scene& scene, bool force = false);
    // Draws a ready list whole and presents it.
    void submit(const DrawList& list, Color clear);

    const DrawList& lastList() const { return last_; }
    // The parts the last drawn frame redrew.
    const Damage& lastDamage() const { return damage_; }
    long long framesPresented() const { return presented_; }
    long long framesSkipped() const { return skipped_; }
    // Forget the frame on the output (the next render draws it whole).
    void invalidate() { hasLast_ = false; }
    // Off: every frame that changes is drawn whole (for comparison).
    void setPartialRedraw(bool on) { partial_ = on; }

    // For an output whose size keeps changing: the first call draws the scene whole and keeps
    // the picture; later ones show that picture stretched to the output (one copy a frame)
    // instead of the scene, and draw nothing while the size stays the same. Returns whether
    // it drew. release() lets the picture go; the next render() draws the scene whole.
    bool renderHeld(Scene& scene);
    void release();
    bool holding() const { return held_ != 0; }

  private:
    struct Item {
        SpriteRenderer* renderer;
        int order;
        float z;
        uint32_t index;
    };

    void submitDamage(const DrawList& list, Color clear);

    RenderDevice* device_;
    DrawList list_;
    DrawList last_;
    Damage damage_;
    std::vector<Item> items_;
    std::vector<DrawSource*> sources_;
    Color lastClear_ = Color::black();
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool hasLast_ = false;
    bool partial_ = true;
    long long presented_ = 0;
    long long skipped_ = 0;
    uint32_t held_ = 0;  // the kept picture's texture
    int heldW_ = 0, heldH_ = 0;
    int shownW_ = 0, shownH_ = 0;  // the output size it was last shown at
};

}  // namespace pf
