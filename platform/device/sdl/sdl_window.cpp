#include "platform/device/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/device/sdl/renderer_note.h"
#ifdef TENFOLD_X11
#include "platform/device/x11/x11_frame_buffer.h"
#endif

namespace pf {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

int evenDown(double v) {
    return std::max(2, int(v) & ~1);
}

WindowSize usableFirst() {
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1080, 1920};
    return SdlWindow::firstSizeFor(usable.w, usable.h);
}

// Whether some display shows enough of the rectangle to take hold of it.
bool onSomeDisplay(int x, int y, int w, int h) {
    const SDL_Rect r{x, y, w, h};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect usable, seen;
        if (SDL_GetDisplayUsableBounds(d, &usable) != 0) continue;
        if (SDL_IntersectRect(&r, &usable, &seen) && seen.w >= 120 && seen.h >= 60) return true;
    }
    return false;
}

}  // namespace

WindowSize SdlWindow::portraitSizeFor(int usableWidth, int usableHeight) {
    int h = evenDown(usableHeight * 0.9);
    int w = evenDown(h * 9.0 / 16.0);
    if (usableWidth > 0 && w > usableWidth) {
        w = evenDown(usableWidth);
        h = evenDown(w * 16.0 / 9.0);
    }
    return {w, h};
}

WindowSize SdlWindow::firstSizeFor(int usableWidth, int usableHeight) {
    if (usableWidth < usableHeight) return portraitSizeFor(usableWidth, usableHeight);
    const int h = evenDown(usableHeight * 0.85);
    const int w = evenDown(std::min(usableWidth * 0.85, h * 1.6));
    return {w, h};
}

WindowSize SdlWindow::defaultSize() {
    // The video subsystem counts its users: this does not end a window's.
    if (SDL_InitSubSystem(kSubsystems) != 0) return firstSizeFor(1080, 1920);
    const WindowSize size = usableFirst();
    SDL_QuitSubSystem(kSubsystems);
    return size;
}

bool SdlWindow::showMessage(const std::string& title, const std::string& text) {
    if (SDL_InitSubSystem(kSubsystems) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const bool shown = name != "offscreen" && name != "dummy" &&
                       SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                                text.c_str(), nullptr) == 0;
    SDL_QuitSubSystem(kSubsystems);
    return shown;
}

namespace {
// Whether the renderer's OpenGL is a software rasteriser (Mesa's llvmpipe or softpipe).
bool drawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name != "opengl" && name != "opengles2") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* r = glGetString(kGlRenderer);
    if (!r) return false;
    const std::string gl = reinterpret_cast<const char*>(r);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}
}  // namespace

namespace {

// What the machine offers for drawing: its GPU device nodes. Without any, OpenGL can only be a
// software rasteriser.
std::string gpuDevices() {
    std::string out;
    std::error_code ec;
    for (const char* dir : {"/dev/dri"}) {
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            out += e.path().filename().string();
            out += ' ';
        }
    }
    for (const char* node : {"/dev/nvidia0", "/dev/kgsl-3d0", "/dev/mali0"}) {
        if (std::filesystem::exists(node, ec)) {
            out += node;
            out += ' ';
        }
    }
    return out;
}

}  // namespace

SdlWindow::SdlWindow(int width, int height, const Storage* noteStore) : events_(0, 0, true) {
    WindowPlacement p;
    p.width = width;
    p.height = height;
    create(p, noteStore);
}

SdlWindow::SdlWindow(WindowPlacement placement, const Storage* noteStore) : events_(0, 0, true) {
    create(placement, noteStore);
}

void SdlWindow::create(WindowPlacement placement, const Storage* noteStore) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    sdlStarted_ = true;
    const WindowSize size = placement.width > 0 && placement.height > 0
                                ? WindowSize{placement.width, placement.height}
                                : usableFirst();
    width_ = size.width;
    height_ = size.height;
    int x = placement.x, y = placement.y;
    if (x == WindowPlacement::kCentred || y == WindowPlacement::kCentred ||
        !onSomeDisplay(x, y, width_, height_)) {
        x = SDL_WINDOWPOS_CENTERED;
        y = SDL_WINDOWPOS_CENTERED;
    }
    events_ = SdlEventTranslator(width_, height_, true);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // Sized in CSS pixels, drawn in the screen's: sharp at any device pixel ratio.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (placement.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (placement.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tenfold", x, y, width_, height_, flags);
    if (!window_) {
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error("SDL window: " + err);
    }
    // Naming a render driver in the environment turns batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // An OpenGL that rasterises on the CPU costs several times what SDL's own software renderer
    // does for the same frame, so take that one. Finding out means making an OpenGL renderer
    // (and its threads); a machine without a GPU device cannot have anything else, and on
    // others the answer is remembered.
    bool software = false;
#ifdef __EMSCRIPTEN__
    // The browser draws with WebGL where it can (no device nodes to look at), else SDL's own.
    (void)noteStore;
    const bool probe = false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
#else
    const bool probe = !SDL_getenv("SDL_RENDER_DRIVER");
#endif
    if (probe) {
        const std::string devices = gpuDevices();
        const RendererNote note(noteStore);
        const std::string noted = note.read(devices);
        if (devices.empty() || noted == "software") {
            software = true;
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            probed_ = renderer_ != nullptr;
            if (renderer_ && drawsOnTheCpu(renderer_)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                software = true;
            }
            if (renderer_ && noted.empty()) note.write(devices, "opengl");
            if (software) note.write(devices, "software");
        }
    } else if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef TENFOLD_X11
    // SDL's window surface makes new shared memory at every new size; ours is kept.
    if (!renderer_) output_ = X11FrameBuffer::attach(window_, width_, height_);
    if (output_) {
        renderer_ = SDL_CreateSoftwareRenderer(output_->surface());
        if (!renderer_) output_.reset();
    }
#endif
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error("SDL renderer: " + err);
    }
    // SDL's software renderer draws on the window's own surface, which keeps its pixels: frames
    // may be drawn and shown in parts.
    SDL_RendererInfo info;
    const bool onSurface =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    device_ = std::make_unique<SdlRenderDevice>(renderer_, onSurface,
                                                onSurface && !output_ ? window_ : nullptr,
                                                output_.get());
    normal_ = {x, y, width_, height_, false, false};
    if (x == SDL_WINDOWPOS_CENTERED) normal_.x = normal_.y = WindowPlacement::kCentred;
    // Maximised or full screen at once, the window may already have another size.
    SDL_GetWindowSize(window_, &width_, &height_);
    events_ = SdlEventTranslator(width_, height_, true);
    events_.setMaximized((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0);
    followPixels();
}

void SdlWindow::followPixels() {
    // The game works in the drawing's pixels; a high-density screen has more of them than the
    // window has points, and events come in points.
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    // Pixels of our own follow the window (whose points are its pixels there).
    if (output_ && points > 0 && pointsHigh > 0 && output_->resize(points, pointsHigh))
        SDL_RenderSetViewport(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &pixels, &pixelsHigh) != 0 || points <= 0 ||
        pixels <= 0 || pixelsHigh <= 0)
        return;
    const float scale = float(pixels) / float(points);
    if (scale == 1.f && pixels == width_ && pixelsHigh == height_) return;
    width_ = pixels;
    height_ = pixelsHigh;
    events_.setPixels(width_, height_, scale);
}

void SdlWindow::setMinimumSize(int width, int height, float minAspect) {
    minAspect_ = minAspect;
    SDL_SetWindowMinimumSize(window_, width, height);
}

void SdlWindow::setIcon(const Image& icon) {
    if (icon.empty()) return;
    // SDL copies the pixels into the window's property; it only reads them here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.data()),
                                                        icon.width(), icon.height(), 32,
                                                        icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlWindow::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlacement SdlWindow::placement() const {
    WindowPlacement p = normal_;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    p.maximized = events_.maximized();
    p.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    return p;
}

void SdlWindow::followShape(const WindowEvents& events) {
    if (events.resized) {
        width_ = events.width;
        height_ = events.height;
    }
    if (!events.resized && !events.moved) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && !events_.maximized()) {
        // Kept as the frame's place, which is what a new window is placed by.
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
        SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
        normal_.x -= left;
        normal_.y -= top;
        normal_.width = width_;
        normal_.height = height_;
        // Ten columns need some width: a window pulled narrower is widened back.
        const int least = int(std::ceil(float(height_) * minAspect_));
        if (minAspect_ > 0.f && width_ < least) SDL_SetWindowSize(window_, least, height_);
    }
}

SdlWindow::~SdlWindow() {
    device_.reset();  // its textures go before the renderer, and the renderer before its pixels
    if (renderer_) SDL_DestroyRenderer(renderer_);
    output_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

const char* SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

void SdlWindow::waitForEvent(double seconds) {
    if (!(seconds > 0.0)) return;
    // Rounded up: waking a hair early would find nothing due and wait a whole frame more.
    const int ms = int(std::ceil(std::min(seconds * 1000.0, 3.6e6)));
    SDL_WaitEventTimeout(nullptr, std::max(1, ms));
}

void SdlWindow::pollEvents(Input& input, WindowEvents& out) {
    out = {};
    input.beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.handle(e, input, out);
    events_.finish(out);
    if (out.resized) {
        followPixels();
        out.width = width_;
        out.height = height_;
    }
    followShape(out);
}

}  // namespace pf
