/*
 * Keeps a sprite's pixels, and the textures made from them, in step. Changing the pixels bumps
 * revision_; texture(), highlightTexture() and uniformSlice() each remember the revision they last
 * saw and refresh when it differs. Textures belong to one device, known by its serial, which is
 * looked up in the list of live devices that the RenderDevice constructor and destructor maintain.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/render/render_device.h"

namespace pf {

namespace {
std::atomic<uint64_t> nextSpriteId{1};
// Starts at 1 so that 0 can mean "no device" in Sprite::device_.
std::atomic<uint64_t> nextDeviceSerial{1};
}  // namespace

// Devices are made and used on the main thread only.
std::vector<RenderDevice*>& liveDevices() {
    static std::vector<RenderDevice*> devices;
    return devices;
}

RenderDevice::RenderDevice() : serial_(nextDeviceSerial.fetch_add(1)) {
    liveDevices().push_back(this);
}

RenderDevice::~RenderDevice() {
    std::erase(liveDevices(), this);
}

RenderDevice* RenderDevice::bySerial(uint64_t serial) {
    for (RenderDevice* d : liveDevices()) {
        if (d->serial() == serial) return d;
    }
    return nullptr;
}

Sprite::Sprite(Image image, float pixelsPerUnit, Vec2 pivot, Borders border)
    : id_(nextSpriteId.fetch_add(1)),
      width_(image.width()),
      height_(image.height()),
      ppu_(pixelsPerUnit),
      pivot_(pivot),
      border_(border),
      image_(std::move(image)),
      painted_(true),
      everPainted_(true) {}

// The size comes from the caller, so layout can use it before anything is painted.
Sprite::Sprite(int width, int height, std::function<Image()> paint, float pixelsPerUnit, Vec2 pivot,
               Borders border)
    : id_(nextSpriteId.fetch_add(1)),
      width_(width),
      height_(height),
      ppu_(pixelsPerUnit),
      pivot_(pivot),
      border_(border),
      paint_(std::move(paint)) {}

Sprite::~Sprite() {
    releaseTextures();
}

const Image& Sprite::image() const {
    if (!painted_) {
        // Set before paint_ runs, so a call to image() from inside it returns instead of
        // recursing.
        painted_ = true;
        everPainted_ = true;
        if (paint_) image_ = paint_();
        // Keeps the pixels at the declared size: a picture of another size is replaced by a new
        // image.
        if (image_.width() != width_ || image_.height() != height_) image_ = Image(width_, height_);
    }
    return image_;
}

void Sprite::setImage(Image image) {
    width_ = image.width();
    height_ = image.height();
    image_ = std::move(image);
    painted_ = true;
    everPainted_ = true;
    // With no painter left, releasePaintedPixels() keeps these pixels, which could not be painted
    // again.
    paint_ = nullptr;
    ++revision_;
}

bool Sprite::uniformSlice(int index, uint32_t& pixel) const {
    if (index < 0 || index > 8) return false;
    if (slicesRevision_ != revision_) {
        slices_.fill(-2);
        slicesRevision_ = revision_;
    }
    int64_t& known = slices_[size_t(index)];
    if (known == -2) {
        const Image& img = image();
        // Edges of the three columns: width 30 with left 10 and right 8 gives 0, 10, 22, 30, so
        // index 5 (column 2, row 1) scans x 22 to 29.
        const int xs[4] = {0, int(border_.left), width_ - int(border_.right), width_};
        const int ys[4] = {0, int(border_.top), height_ - int(border_.bottom), height_};
        const int col = index % 3, row = index / 3;
        // Stored first, so an empty or mixed part is remembered too and not scanned again until
        // the revision changes.
        known = -1;
        if (xs[col] < xs[col + 1] && ys[row] < ys[row + 1] && !img.empty()) {
            const uint32_t first = img.at(xs[col], ys[row]);
            bool same = true;
            for (int y = ys[row]; y < ys[row + 1] && same; ++y) {
                for (int x = xs[col]; x < xs[col + 1] && same; ++x) same = img.at(x, y) == first;
            }
            // 64 bits hold any pixel value as non-negative, leaving negative numbers for the
            // markers.
            if (same) known = int64_t(first);
        }
    }
    if (known < 0) return false;
    pixel = uint32_t(known);
    return true;
}

Image& Sprite::replacePixels(int width, int height, uint32_t fill) {
    width_ = width;
    height_ = height;
    image_.reset(width, height, fill);
    painted_ = true;
    everPainted_ = true;
    paint_ = nullptr;
    // Bumped before the caller has painted, so a texture() call in between would upload the bare
    // fill and miss the painting.
    ++revision_;
    return image_;
}

uint32_t Sprite::texture(RenderDevice& device) const {
    if (device_ != device.serial()) {
        device_ = device.serial();
        texture_ = 0;
        highlight_ = 0;
    }
    if (texture_ == 0) {
        texture_ = device.createTexture(image());
        textureRevision_ = revision_;
        releasePaintedPixels();
    } else if (textureRevision_ != revision_) {
        device.updateTexture(texture_, image());
        textureRevision_ = revision_;
    }
    return texture_;
}

uint32_t Sprite::highlightTexture(RenderDevice& device) const {
    texture(device);  // settles the device
    if (highlight_ == 0) {
        // For a lazy sprite, texture() may already have let the pixels go, so image() paints them
        // again here.
        highlight_ = device.createTexture(image().highlighted());
        highlightRevision_ = revision_;
        releasePaintedPixels();
    } else if (highlightRevision_ != revision_) {
        device.updateTexture(highlight_, image().highlighted());
        highlightRevision_ = revision_;
    }
    return highlight_;
}

void Sprite::releasePaintedPixels() const {
    // Pixels may go only when they can be repainted and a texture already holds them.
    if (!paint_ || !texture_) return;
    image_ = Image();
    painted_ = false;
}

void Sprite::releaseTextures() {
    // Looked up by serial because the device may be destroyed before the sprite; then the handles
    // are just forgotten.
    if (RenderDevice* d = device_ ? RenderDevice::bySerial(device_) : nullptr) {
        if (texture_) d->destroyTexture(texture_);
        if (highlight_) d->destroyTexture(highlight_);
    }
    device_ = 0;
    texture_ = 0;
    highlight_ = 0;
}

}  // namespace pf
