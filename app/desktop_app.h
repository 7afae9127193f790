#pragma once

#include <filesystem>
#include <string>

namespace tf {

struct DesktopOptions {
    std::filesystem::path dataDir;  // empty: the default data directory
    int width = 0;                  // 0: the last window's size, else one that fits the display
    int height = 0;
    bool splash = true;  // false: the game scene at once (scripted runs)

    // Ten columns and the stock's margin need a window at least this wide for its height.
    static int minimumWidth(int height);
    static constexpr float kMinimumAspect = 0.2815f;
};

// The game in a desktop window: SDL window and sound, the data directory, the desktop
// services, and the frame loop at 60 frames per second without vertical sync. Minimising is
// going to the background, restoring is coming back; closing the window, SIGTERM, SIGINT and
// SIGHUP are quitting: the quit handlers run and the program ends with status 0. The window
// may take any size (F11 for full screen): the game is laid out again for it, and its last
// size and place are kept in the preferences for the next start.
//
// One copy of the game plays on a data folder at a time: a second launch on a folder in use
// changes nothing there, says that the game is already open (on stderr, and in a message box
// where there is a display) and ends with kAlreadyOpen.
class DesktopApp {
  public:
    static constexpr int kAlreadyOpen = 4;
    // On one line, or on lines short enough for a message box.
    static std::string alreadyOpenText(const std::filesystem::path& dataDir, bool lines = false);

    explicit DesktopApp(DesktopOptions options) : options_(std::move(options)) {}
    int run();

  private:
    DesktopOptions options_;
};

}  // namespace tf
