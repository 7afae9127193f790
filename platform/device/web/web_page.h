#pragma once

#include <filesystem>
#include <string_view>

namespace pf {

// The page the game runs in (WebAssembly only): its viewport, the files it keeps in the
// browser's database, and what it offers in place of a desktop's services.
class WebPage {
  public:
    // The canvas's size in CSS pixels and the screen's pixels per CSS pixel.
    static int viewportWidth();
    static int viewportHeight();
    static double devicePixelRatio();

    // The folder the page mounted on the browser's database before the game started.
    static std::filesystem::path dataDir();
    // Copies the data folder to the database, soon, from any thread; calls close together
    // make one copy (and one more if a write came during it).
    static void syncFiles();

    // Offers `file` to the player as a download named `name`.
    static void download(const std::filesystem::path& file, std::string_view name);
    // Opens an address in a new tab.
    static bool openInNewTab(std::string_view url);
    // Whether the browser thinks it is online.
    static bool online();
    // The first frame is on the screen (the page notes when, for measurements).
    static void reportFirstFrame();
    // The game has ended: the page says so and offers to play again.
    static void showEnded();
    // Whether the page's threads are available (cross-origin isolation).
    static bool isolated();
    // Calls `wake` (on the page's thread) whenever an input or window event arrives, so that a
    // frame loop paused at rest can go on.
    static void wakeOnEvents(void (*wake)());
    // Presses and releases of the mouse land where they happen. SDL's browser back end gives
    // a button the place of the last motion it saw, so a click with no motion before it (a
    // tap on a touch screen's mouse, a pen, a click after the page moved under a resting
    // pointer) would land where the pointer last moved: the pointer is moved there first.
    static void placePressesWhereTheyHappen();
};

}  // namespace pf
