#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace pf {

// The parts of the output whose pixels differ between two frames' draw lists: where a command
// appeared, went, moved, changed its picture, tint or clip, or changed places in the order
// with another. Commands are known across frames by their owner and part. The result is a few
// disjoint rectangles, grown so that no resampled (scaled) picture is cut by one: a clipped
// scaled blit does not land on exactly the pixels of the whole one in every renderer, and
// redrawn parts must match a full redraw pixel for pixel.
class Damage {
  public:
    // Compares `before` (the frame on the output) with `after` on an output of that size.
    void compute(const DrawList& before, const DrawList& after, int width, int height);
    // Everything (no frame to compare with, or most of the output changed).
    void setFull(int width, int height);

    bool empty() const { return rects_.empty(); }
    bool full() const { return full_; }
    const std::vector<IntRect>& rects() const { return rects_; }
    // Pixels the i-th command of the last `after` list may touch (clipped; empty if none).
    const IntRect& bounds(size_t i) const { return afterBounds_[i]; }
    // Area of the rectangles per area of the output.
    float coverage() const { return coverage_; }

    // Pixels a command may touch on an output of that size (rounded outwards, in its clip).
    static IntRect boundsOf(const DrawList& list, const DrawCommand& c, int width, int height);
    // Whether the command resamples its picture (its size on the output is not the source's).
    static bool scaled(const DrawCommand& c);

  private:
    void add(const IntRect& r);
    void merge();
    void growAroundScaled(const DrawList& after);
    int find(const void* owner, uint32_t part, const DrawList& before) const;
    void index(const DrawList& before);

    std::vector<IntRect> rects_;
    std::vector<IntRect> beforeBounds_;
    std::vector<IntRect> afterBounds_;
    std::vector<int32_t> slots_;  // open addressing: index into before, -1 empty
    std::vector<int32_t> match_;  // per after command: the before command it continues, or -1
    std::vector<uint8_t> beforeKept_;
    std::vector<int32_t> tails_;
    std::vector<int32_t> prev_;
    std::vector<uint8_t> kept_;
    bool full_ = false;
    float coverage_ = 0.f;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pf
