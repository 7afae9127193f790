/*
 * Runs texture draws, fills, clears and clips on an SDL_Renderer as soon as they are asked for.
 * Where the output does not keep its pixels, each call is also recorded in frame_, so that
 * readPixels can draw the frame again after it was presented. beginFrame or beginPartialFrame
 * empties that record, the calls after it fill it, and present or presentRects ends the frame.
 * Callers hold textures by id while textures_ owns the SDL ones, so the renderer has to outlive
 * this object.
 */
#include "platform/device/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

uint8_t channel(float v) {
    // Clamped before the cast, since a value above 1 would otherwise wrap round in eight bits; 0.5
    // gives 127.5, which rounds to 128.
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

// The renderer, window and output are borrowed: the destructor frees textures only. With
// outputKeepsFrame set, nothing is recorded, and readPixels reads the output directly.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool outputKeepsFrame, SDL_Window* window,
                                 SurfaceOutput* output)
    : renderer_(renderer), window_(window), output_(output), keepsFrame_(outputKeepsFrame) {}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, t] : textures_) {
        if (t.tex) SDL_DestroyTexture(t.tex);
    }
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* SdlRenderDevice::makeTexture(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!t) {
        SDL_Log("render: texture %dx%d failed: %s", image.width(), image.height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Screen-sized pictures are stretched only while the window's size changes (a frame held
    // for it): nearest is several times cheaper there, and the stretch lasts a moment.
    const bool screenSized = size_t(image.width()) * size_t(image.height()) > 1'000'000;
    // The limit is a pixel count: 1280 x 720 is 921,600 and stays linear, 1920 x 1080 is 2,073,600
    // and becomes nearest.
    SDL_SetTextureScaleMode(t, screenSized ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

namespace {
// Alpha is the top byte of each ARGB pixel. The scan ends at the first pixel below 255, and an
// image without pixels does not count as opaque.
bool allOpaque(const Image& image) {
    const uint32_t* p = image.data();
    const size_t n = size_t(image.width()) * size_t(image.height());
    for (size_t i = 0; i < n; ++i) {
        if ((p[i] >> 24) != 0xffu) return false;
    }
    return n > 0;
}
}  // namespace

// Returns 0 when no texture could be made, and uses up no id then. The last field starts true
// because makeTexture leaves the texture in blend mode.
uint32_t SdlRenderDevice::createTexture(const Image& image) {
    SDL_Texture* t = makeTexture(image);
    if (!t) return 0;
    const uint32_t id = nextId_++;
    textures_[id] = {t, image.width(), image.height(), allOpaque(image), true};
    return id;
}

void SdlRenderDevice::updateTexture(uint32_t texture, const Image& image) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    t.opaque = allOpaque(image);
    if (t.tex && t.w == image.width() && t.h == image.height()) {
        SDL_UpdateTexture(t.tex, nullptr, image.data(), image.width() * 4);
        return;
    }
    // A new size needs a new SDL texture; the id stays, so holders of it need not know.
    if (t.tex) SDL_DestroyTexture(t.tex);
    // This may yield null for an empty image or a failure. The entry then stays with size 0 x 0
    // and is skipped when drawn, and a later update can fill it again under the same id.
    t.tex = makeTexture(image);
    // The new SDL texture starts in blend mode; a stale false here would make drawNow skip a mode
    // change it needs.
    t.blending = true;
    t.w = t.tex ? image.width() : 0;
    t.h = t.tex ? image.height() : 0;
}

void SdlRenderDevice::destroyTexture(uint32_t texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    textures_.erase(it);
}

IntRect SdlRenderDevice::textureSize(uint32_t texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? IntRect{} : IntRect{0, 0, it->second.w, it->second.h};
}

void SdlRenderDevice::clear(Color c) {
    // Drops any clip left from before, so that a frame, or its replay, starts with the whole
    // output open to drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clippedOut_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::beginFrame(Color clearColor) {
    frame_.clear();
    // Kept because the clear itself is not recorded; replayLastFrame starts from this colour.
    clearColor_ = clearColor;
    inFrame_ = true;
    clear(clearColor);
}

// Neither clears the output nor resets the clip, so drawing goes on over what is already there.
void SdlRenderDevice::beginPartialFrame() {
    frame_.clear();
    inFrame_ = true;
}

void SdlRenderDevice::clearNow(const IntRect& r, Color c) {
    if (clippedOut_ || r.w <= 0 || r.h <= 0) return;
    // Without blending the colour replaces what is there, alpha included, so a transparent colour
    // really erases. Unlike clear(), this respects the clip.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    const SDL_Rect d{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &d);
}

void SdlRenderDevice::clearRect(const IntRect& r, Color color) {
    if (!keepsFrame_) frame_.push_back({Op::Clear, 0, r, {}, color});
    clearNow(r, color);
}

void SdlRenderDevice::drawNow(uint32_t texture, const IntRect& src, const PixelRect& dst,
                              Color tint) {
    if (clippedOut_ || dst.w <= 0.f || dst.h <= 0.f) return;
    // Looked up on each draw, replay included: a recorded command whose texture has since been
    // destroyed is skipped.
    auto it = textures_.find(texture);
    if (it == textures_.end() || !it->second.tex) return;
    Texture& t = it->second;
    const uint8_t a = channel(tint.a);
    if (a == 0) return;
    // Opaque pictures drawn at full opacity are copied, not blended (the table's background
    // covers the whole screen every frame).
    const bool blend = !(t.opaque && a == 255);
    if (blend != t.blending) {
        SDL_SetTextureBlendMode(t.tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        t.blending = blend;
    }
    // SDL keeps these factors on the texture, so they are set for every draw; otherwise the tint
    // of the previous draw would carry over.
    SDL_SetTextureColorMod(t.tex, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t.tex, a);
    // An empty source means the whole texture.
    const SDL_Rect s =
        src.w > 0 && src.h > 0 ? SDL_Rect{src.x, src.y, src.w, src.h} : SDL_Rect{0, 0, t.w, t.h};
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, t.tex, &s, &d);
}

void SdlRenderDevice::draw(uint32_t texture, const IntRect& src, const PixelRect& dst, Color tint) {
    // Recorded even if drawNow then skips it, as the replay goes through the same tests.
    if (!keepsFrame_) frame_.push_back({Op::Draw, texture, src, dst, tint});
    drawNow(texture, src, dst, tint);
}

void SdlRenderDevice::fillNow(const PixelRect& dst, Color color) {
    if (clippedOut_ || dst.w <= 0.f || dst.h <= 0.f) return;
    const uint8_t a = channel(color.a);
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), a);
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &d);
}

void SdlRenderDevice::fillRect(const PixelRect& dst, Color color) {
    // A fill keeps its rectangle in the dst field, whereas clears and clips use src;
    // replayLastFrame reads them back the same way.
    if (!keepsFrame_) frame_.push_back({Op::Fill, 0, {}, dst, color});
    fillNow(dst, color);
}

void SdlRenderDevice::clipNow(const IntRect* clip) {
    // SDL reads an empty clip rectangle differently per backend; nothing is drawn through it.
    clippedOut_ = clip && (clip->w <= 0 || clip->h <= 0);
    // For an empty clip, such as 0 x 50, SDL's own clip is lifted and clippedOut_ alone holds back
    // the drawing, which is why each of the Now methods that draw tests it first.
    if (clip && !clippedOut_) {
        const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderDevice::setClip(const IntRect* clip) {
    if (!keepsFrame_) {
        // The rectangle is copied, so the caller's pointer need not last until a replay.
        frame_.push_back({clip ? Op::Clip : Op::NoClip, 0, clip ? *clip : IntRect{}, {}, {}});
    }
    clipNow(clip);
}

void SdlRenderDevice::present() {
    if (output_) {
        // SDL may still hold batched commands; they must reach the pixels before the output shows
        // them.
        SDL_RenderFlush(renderer_);
        output_->show(nullptr, 0);
    } else {
        SDL_RenderPresent(renderer_);
    }
    inFrame_ = false;
}

void SdlRenderDevice::presentRects(const IntRect* rects, size_t count) {
    // An empty list presents the whole frame rather than nothing, as does having neither a window
    // nor an output to take single parts.
    if ((!window_ && !output_) || count == 0) {
        present();
        return;
    }
    // The software renderer draws on a surface that keeps its pixels; only these parts go to
    // the screen.
    SDL_RenderFlush(renderer_);
    presentRects_.clear();
    for (size_t i = 0; i < count; ++i)
        presentRects_.push_back({rects[i].x, rects[i].y, rects[i].w, rects[i].h});
    if (output_)
        output_->show(presentRects_.data(), int(presentRects_.size()));
    else
        SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), int(presentRects_.size()));
    inFrame_ = false;
}

// Reads the current render target, so w and h must be that target's size. A failed read is logged
// and the image is still returned.
Image SdlRenderDevice::readOutput(int w, int h) {
    Image out(w, h);
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) !=
        0) {
        SDL_Log("render: reading pixels failed: %s", SDL_GetError());
    }
    return out;
}

Image SdlRenderDevice::replayLastFrame() {
    const int w = width(), h = height();
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        return readOutput(w, h);  // the best there is
    }
    clear(clearColor_);
    // Uses the Now methods because draw, fillRect and the like would append to frame_ while this
    // loop walks it.
    for (const Command& c : frame_) {
        switch (c.op) {
            case Op::Draw:
                drawNow(c.texture, c.src, c.dst, c.color);
                break;
            case Op::Fill:
                fillNow(c.dst, c.color);
                break;
            case Op::Clear:
                clearNow(c.src, c.color);
                break;
            case Op::Clip:
                clipNow(&c.src);
                break;
            case Op::NoClip:
                clipNow(nullptr);
                break;
        }
    }
    // Must come before the target is reset, or the pixels would be read from the window's output
    // instead of the replayed picture.
    Image out = readOutput(w, h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clippedOut_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

Image SdlRenderDevice::readPixels() {
    // During a frame the pixels drawn so far can still be read. Once presented, SDL no longer
    // guarantees the back buffer's contents, hence the replay unless the output keeps them.
    if (inFrame_ || keepsFrame_) return readOutput(width(), height());
    return replayLastFrame();
}

}  // namespace pf
