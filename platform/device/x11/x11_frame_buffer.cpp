#include "platform/device/x11/x11_frame_buffer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace pf {

namespace {

// Xlib reports a refused attach through the error handler, which is the process's: set only
// around the attach, on the thread that draws.
bool attachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// The bounds of all displays together: a window seldom grows past them.
SDL_Rect displaysBounds() {
    SDL_Rect all{0, 0, 0, 0};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(d, &b) == 0) SDL_UnionRect(&all, &b, &all);
    }
    return all;
}

// Room for `need` and an eighth more, so that a window being pulled larger makes a new segment
// only now and then; no more than the displays show, unless the window is already larger.
int roomFor(int need, int displays) {
    return std::max(need, std::min(need + need / 8, displays));
}

}  // namespace

struct X11FrameBuffer::Server {
    Display* display = nullptr;  // SDL's connection
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;

    ~Server() {
        if (gc) XFreeGC(display, gc);
    }
};

struct X11FrameBuffer::Segment {
    Display* display = nullptr;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool attached = false;
    bool removed = false;

    static std::unique_ptr<Segment> make(const Server& server, int width, int height);

    ~Segment() {
        if (attached) {
            XShmDetach(display, &info);
            XSync(display, False);
        }
        if (image) {
            image->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
        if (info.shmaddr) shmdt(info.shmaddr);
        if (info.shmid >= 0 && !removed) shmctl(info.shmid, IPC_RMID, nullptr);
    }
};

std::unique_ptr<X11FrameBuffer::Segment> X11FrameBuffer::Segment::make(const Server& server,
                                                                       int width, int height) {
    auto s = std::make_unique<Segment>();
    s->display = server.display;
    s->info.shmid = -1;
    s->image = XShmCreateImage(server.display, server.visual, unsigned(server.depth), ZPixmap,
                               nullptr, &s->info, unsigned(width), unsigned(height));
    if (!s->image) return nullptr;
    // Drawn on as SDL's 32-bit xRGB in this machine's byte order.
    const int order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    if (s->image->bits_per_pixel != 32 || s->image->byte_order != order) return nullptr;
    const size_t bytes = size_t(s->image->bytes_per_line) * size_t(height);
    s->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s->info.shmid < 0) return nullptr;
    void* at = shmat(s->info.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) return nullptr;
    s->info.shmaddr = s->image->data = static_cast<char*>(at);
    s->info.readOnly = False;
    XSync(server.display, False);
    attachRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    const Status asked = XShmAttach(server.display, &s->info);
    XSync(server.display, False);
    XSetErrorHandler(previous);
    s->attached = asked && !attachRefused;
    // Marked for removal once both sides hold it: it goes when they let go, even after a crash.
    shmctl(s->info.shmid, IPC_RMID, nullptr);
    s->removed = true;
    if (!s->attached) return nullptr;
    return s;
}

X11FrameBuffer::X11FrameBuffer(std::unique_ptr<Server> server, std::unique_ptr<Segment> segment,
                               SDL_Surface* surface)
    : server_(std::move(server)), segment_(std::move(segment)), surface_(surface) {}

X11FrameBuffer::~X11FrameBuffer() {
    SDL_FreeSurface(surface_);  // made over the segment's pixels, which it does not free
}

std::unique_ptr<X11FrameBuffer> X11FrameBuffer::attach(SDL_Window* window, int width,
                                                       int height) {
    if (!window || width <= 0 || height <= 0) return nullptr;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    auto server = std::make_unique<Server>();
    server->display = wm.info.x11.display;
    server->window = wm.info.x11.window;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!server->display || !XShmQueryVersion(server->display, &major, &minor, &pixmaps))
        return nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(server->display, server->window, &a) || !a.visual) return nullptr;
    if (a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 ||
        a.visual->blue_mask != 0xff)
        return nullptr;
    server->visual = a.visual;
    server->depth = a.depth;
    server->gc = XCreateGC(server->display, server->window, 0, nullptr);
    if (!server->gc) return nullptr;
    // Just the size to begin with: most windows are never made larger.
    auto segment = Segment::make(*server, width, height);
    if (!segment) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        segment->image->data, width, height, 32, segment->image->bytes_per_line,
        SDL_PIXELFORMAT_RGB888);
    if (!surface) return nullptr;
    return std::unique_ptr<X11FrameBuffer>(
        new X11FrameBuffer(std::move(server), std::move(segment), surface));
}

int X11FrameBuffer::capacityWidth() const {
    return segment_->image->width;
}

int X11FrameBuffer::capacityHeight() const {
    return segment_->image->height;
}

bool X11FrameBuffer::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width > capacityWidth() || height > capacityHeight()) {
        const SDL_Rect displays = displaysBounds();
        auto larger = Segment::make(*server_, std::max(capacityWidth(), roomFor(width, displays.w)),
                                    std::max(capacityHeight(), roomFor(height, displays.h)));
        if (!larger) return false;
        segment_ = std::move(larger);
        surface_->pixels = segment_->image->data;
        surface_->pitch = segment_->image->bytes_per_line;
    }
    // The surface is the renderer's for good, so it changes in place: a blit reads the
    // destination's pixels, pitch and size when it runs.
    surface_->w = width;
    surface_->h = height;
    SDL_SetClipRect(surface_, nullptr);
    return true;
}

void X11FrameBuffer::show(const SDL_Rect* rects, int count) {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    if (!rects || count <= 0) {
        rects = &whole;
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
        XShmPutImage(server_->display, server_->window, server_->gc, segment_->image, r.x, r.y,
                     r.x, r.y, unsigned(r.w), unsigned(r.h), False);
    }
    // The server copies from the shared pixels when it gets to the request: wait for that
    // before the next frame draws on them.
    XSync(server_->display, False);
}

}  // namespace pf
