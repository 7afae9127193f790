#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/device/surface_output.h"
#include "platform/render/render_device.h"

struct SDL_Rect;

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace pf {

// pf::RenderDevice over an SDL renderer (which it does not own, and which must outlive it).
// Textures are ARGB8888 (the packing of pf::Image), filtered linearly and alpha blended.
//
// A GPU window's back buffer is undefined once presented, so the device keeps the commands of
// the last frame (reusing their storage) and readPixels() after present() draws them again into
// a texture. An output that keeps its pixels (a software renderer on a surface or on the
// window's own surface) is read directly, and may be drawn in parts.
class SdlRenderDevice : public RenderDevice {
  public:
    // `window`: the window whose surface a software renderer draws on, so that a frame drawn in
    // parts updates only those parts of the window (nullptr: present whole). `output`: where
    // a software renderer on a surface of its own shows its frames (it outlives the device).
    SdlRenderDevice(SDL_Renderer* renderer, bool outputKeepsFrame, SDL_Window* window = nullptr,
                    SurfaceOutput* output = nullptr);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int width() const override;
    int height() const override;

    uint32_t createTexture(const Image& image) override;
    void updateTexture(uint32_t texture, const Image& image) override;
    void destroyTexture(uint32_t texture) override;

    bool keepsFrame() const override { return keepsFrame_; }
    void beginFrame(Color clear) override;
    void beginPartialFrame() override;
    void clearRect(const IntRect& r, Color color) override;
    void draw(uint32_t texture, const IntRect& src, const PixelRect& dst, Color tint) override;
    void fillRect(const PixelRect& dst, Color color) override;
    void setClip(const IntRect* clip) override;
    void present() override;
    void presentRects(const IntRect* rects, size_t count) override;
    Image readPixels() override;

    SDL_Renderer* renderer() const { return renderer_; }
    size_t textureCount() const { return textures_.size(); }
    // Size in pixels of a live texture, {0, 0} for an unknown one.
    IntRect textureSize(uint32_t texture) const;

  private:
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;   // every pixel fully opaque: drawn untinted, it needs no blending
        bool blending = true;  // the blend mode the texture is set to now
    };
    enum class Op : uint8_t { Draw, Fill, Clear, Clip, NoClip };
    struct Command {
        Op op;
        uint32_t texture;
        IntRect src;
        PixelRect dst;
        Color color;
    };

    SDL_Texture* makeTexture(const Image& image);
    void clear(Color c);
    void drawNow(uint32_t texture, const IntRect& src, const PixelRect& dst, Color tint);
    void fillNow(const PixelRect& dst, Color color);
    void clearNow(const IntRect& r, Color color);
    void clipNow(const IntRect* clip);
    Image readOutput(int w, int h);
    Image replayLastFrame();

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    SurfaceOutput* output_;
    bool keepsFrame_;
    bool inFrame_ = false;
    bool clippedOut_ = false;
    uint32_t nextId_ = 1;
    std::unordered_map<uint32_t, Texture> textures_;
    Color clearColor_ = Color::black();
    std::vector<Command> frame_;
    std::vector<SDL_Rect> presentRects_;
};

}  // namespace pf
