/*
 * Bridges the game's C++ to the browser page through Emscripten's inline scripts. Notices to the
 * page go through optional hooks on Module, so a page without one skips that step. The MAIN_THREAD
 * variants run their script on the page's thread whichever thread calls, and all but syncFiles
 * wait for it to finish. Plain EM_ASM scripts run in the calling thread's own scope, so those that
 * use window or Module.canvas need the page's thread.
 */
#include "platform/device/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

// The page's script refers to the call's arguments as $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace pf {

int WebPage::viewportWidth() {
    // At least 1, so a collapsed window never yields a zero size.
    return EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
}

int WebPage::viewportHeight() {
    return EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
}

double WebPage::devicePixelRatio() {
    const double r = emscripten_get_device_pixel_ratio();
    return r > 0.0 ? r : 1.0;
}

std::filesystem::path WebPage::dataDir() {
    return "/tenfold";
}

void WebPage::syncFiles() {
    // The file system lives on the main thread; a writer thread's call is sent there.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.tenfoldSync) Module.tenfoldSync();
    });
}

// Blocks until the script is done, which keeps the string pointers valid and lets the caller
// delete the file on return: its bytes are in the Blob by then. The file must exist, since
// FS.readFile throws otherwise. The URL outlives the click by ten seconds because the browser may
// fetch it later.
void WebPage::download(const std::filesystem::path& file, std::string_view name) {
    const std::string path = file.string();
    const std::string n(name);
    MAIN_THREAD_EM_ASM(
        {
            const path = UTF8ToString($0);
            const name = UTF8ToString($1);
            const data = FS.readFile(path);
            const url = URL.createObjectURL(new Blob([data], {
                type:
                    'image/png'
            }));
            const a = document.createElement('a');
            a.href = url;
            a.download = name;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(
                function() { URL.revokeObjectURL(url); }, 10000);
            if (Module.tenfoldDownloaded) Module.tenfoldDownloaded(name);
        },
        path.c_str(), n.c_str());
}

// True means the scheme was accepted, not that a tab appeared: window.open returns null with
// noopener.
bool WebPage::openInNewTab(std::string_view url) {
    const std::string u(url);
    return MAIN_THREAD_EM_ASM_INT(
               {
                   const u = UTF8ToString($0);
                   if (!u.startsWith('https:') && !u.startsWith('http:')) return 0;
                   if (Module.tenfoldOpened) Module.tenfoldOpened(u);
                   window.open(u, '_blank', 'noopener');
                   return 1;
               },
               u.c_str()) != 0;
}

bool WebPage::online() {
    return MAIN_THREAD_EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

void WebPage::reportFirstFrame() {
    EM_ASM({
        if (Module.tenfoldFirstFrame) Module.tenfoldFirstFrame();
    });
}

void WebPage::showEnded() {
    MAIN_THREAD_EM_ASM({
        if (Module.tenfoldEnded) Module.tenfoldEnded();
    });
}

bool WebPage::isolated() {
    return EM_ASM_INT({ return self.crossOriginIsolated ? 1 : 0; }) != 0;
}

namespace {
void (*wakeCall)() = nullptr;
int watch(void*, SDL_Event*) {
    if (wakeCall) wakeCall();
    return 1;
}
}  // namespace

void WebPage::placePressesWhereTheyHappen() {
    // Capturing on the window runs before SDL's own listeners on the canvas and the document:
    // a press or release away from the last motion gets a motion to its place first.
    EM_ASM({
        const canvas = Module.canvas;
        let x = -1;
        let y = -1;
        const moved = function(e) {
            x = e.clientX;
            y = e.clientY;
        };
        const place = function(e) {
            if (e.type == 'mousedown' && e.target != canvas) return;
            // After a motion to (10, 20), a press at (300, 40) first sends a motion there. That
            // event also passes through moved, so a release at (300, 40) sends nothing more.
            if (e.clientX == x && e.clientY == y) return;
            canvas.dispatchEvent(new MouseEvent(
                'mousemove', {clientX : e.clientX, clientY : e.clientY, bubbles : true}));
        };
        window.addEventListener('mousemove', moved, true);
        window.addEventListener('mousedown', place, true);
        window.addEventListener('mouseup', place, true);
    });
}

void WebPage::wakeOnEvents(void (*wake)()) {
    // Removes the earlier watch first, so replacing the callback never registers it twice; null
    // just stops the calls.
    if (wakeCall) SDL_DelEventWatch(watch, nullptr);
    wakeCall = wake;
    if (wake) SDL_AddEventWatch(watch, nullptr);
}

}  // namespace pf
