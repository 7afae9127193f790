#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace tf::art {

// Table backgrounds at full screen size (pixels per unit = screen height / 7.5, so a background
// spans the camera's view), and small versions of them for a picker. Painted when first used.
class TableArt {
  public:
    static constexpr int kThumbnailWidth = 240;

    TableArt(int screenWidthPx, int screenHeightPx);
    // Paints them again for another screen, in the same sprites.
    void resize(int screenWidthPx, int screenHeightPx);
    ~TableArt();
    TableArt(const TableArt&) = delete;
    TableArt& operator=(const TableArt&) = delete;

    int count() const;
    std::string name(int index) const;
    // Out-of-range indices are clamped.
    const pf::Sprite& background(int index) const;
    const pf::Sprite& thumbnail(int index) const;

    // Paints table `index` at any size.
    static pf::Image paint(int index, int width, int height);

  private:
    int w_ = 0;
    int h_ = 0;
    std::vector<std::unique_ptr<pf::Sprite>> backgrounds_;
    std::vector<std::unique_ptr<pf::Sprite>> thumbnails_;
};

}  // namespace tf::art
