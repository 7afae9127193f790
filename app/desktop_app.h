#pragma once

#include <filesystem>

namespace tf {

struct DesktopOptions {
    std::filesystem::path dataDir;  // empty: the default data directory
    int width = 0;                  // 0: a portrait window that fits the display
    int height = 0;
    bool splash = true;  // false: the game scene at once (scripted runs)
};

// The game in a desktop window: SDL window and sound, the data directory, the desktop
// services, and the frame loop at 60 frames per second without vertical sync. Minimising is
// going to the background, restoring is coming back; closing the window, SIGTERM, SIGINT and
// SIGHUP are quitting: the quit handlers run and the program ends with status 0.
class DesktopApp {
  public:
    explicit DesktopApp(DesktopOptions options) : options_(std::move(options)) {}
    int run();

  private:
    DesktopOptions options_;
};

}  // namespace tf
