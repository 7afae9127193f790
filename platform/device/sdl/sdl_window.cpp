#include "platform/device/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace pf {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

int evenDown(double v) {
    return std::max(2, int(v) & ~1);
}

WindowSize usablePortrait() {
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1080, 1920};
    return SdlWindow::portraitSizeFor(usable.w, usable.h);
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

WindowSize SdlWindow::defaultSize() {
    // The video subsystem counts its users: this does not end a window's.
    if (SDL_InitSubSystem(kSubsystems) != 0) return portraitSizeFor(1080, 1920);
    const WindowSize size = usablePortrait();
    SDL_QuitSubSystem(kSubsystems);
    return size;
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

// The note says "software" or "opengl" for the GPU devices it was written with.
std::string readNote(const std::filesystem::path& note, const std::string& devices) {
    if (note.empty()) return {};
    std::ifstream in(note);
    std::string choice, seen;
    if (!std::getline(in, choice) || !std::getline(in, seen) || seen != devices) return {};
    return choice;
}

void writeNote(const std::filesystem::path& note, const std::string& devices,
               const std::string& choice) {
    if (note.empty()) return;
    std::ofstream out(note, std::ios::trunc);
    out << choice << '\n' << devices << '\n';
}

}  // namespace

SdlWindow::SdlWindow(int width, int height, std::filesystem::path rendererNote)
    : events_(0, 0, true) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    sdlStarted_ = true;
    const WindowSize size = width > 0 && height > 0 ? WindowSize{width, height} : usablePortrait();
    width_ = size.width;
    height_ = size.height;
    events_ = SdlEventTranslator(width_, height_, true);
    window_ = SDL_CreateWindow("Tenfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, SDL_WINDOW_SHOWN);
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
    if (!SDL_getenv("SDL_RENDER_DRIVER")) {
        const std::string devices = gpuDevices();
        const std::string noted = readNote(rendererNote, devices);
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
            if (renderer_ && noted.empty()) writeNote(rendererNote, devices, "opengl");
            if (software) writeNote(rendererNote, devices, "software");
        }
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    device_ =
        std::make_unique<SdlRenderDevice>(renderer_, onSurface, onSurface ? window_ : nullptr);
}

SdlWindow::~SdlWindow() {
    device_.reset();  // its textures go before the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

const char* SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

void SdlWindow::waitForEvent(double seconds) {
    if (!(seconds > 0.0)) return;
    const int ms = int(std::min(seconds * 1000.0, 3.6e6));
    SDL_WaitEventTimeout(nullptr, std::max(1, ms));
}

void SdlWindow::pollEvents(Input& input, WindowEvents& out) {
    out = {};
    input.beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.handle(e, input, out);
    events_.finish(out);
}

}  // namespace pf
