#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace pf {

class RenderDevice;
class Scene;
class SpriteRenderer;

// Draws a scene on a device: the sprite renderers in draw order (through the scene's main
// camera), then the draw sources (user interface). A frame whose draw list has the same
// signature as the last one presented is skipped unless forced.
class Renderer {
  public:
    explicit Renderer(RenderDevice& device) : device_(&device) {}

    RenderDevice& device() const { return *device_; }

    // Fills `list` with the scene's frame.
    void collect(Scene& scene, DrawList& list);
    // Draws the frame into the device and presents it; returns false when it was skipped.
    bool render(Scene& scene, bool force = false);
    // Draws a ready list and presents it.
    void submit(const DrawList& list, Color clear);

    const DrawList& lastList() const { return list_; }
    long long framesPresented() const { return presented_; }
    long long framesSkipped() const { return skipped_; }
    // Forget the last signature (the next render draws).
    void invalidate() { hasLast_ = false; }

  private:
    struct Item {
        SpriteRenderer* renderer;
        int order;
        float z;
        uint32_t index;
    };

    RenderDevice* device_;
    DrawList list_;
    std::vector<Item> items_;
    std::vector<DrawSource*> sources_;
    uint64_t lastSignature_ = 0;
    bool hasLast_ = false;
    long long presented_ = 0;
    long long skipped_ = 0;
};

}  // namespace pf
