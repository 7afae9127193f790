/*
 * Takes a numbered screenshot when O goes down and hands the `saved` callback a line telling where
 * it went. savedText() builds that line from the path alone, shortening the home folder first and
 * the leading folders after.
 */
#include "shell/screen_capt.h"

#include <cstdlib>
#include <optional>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/screenshot_service.h"

namespace tf {

std::string ScreenCapt::savedText(std::string_view path, std::string_view home) {
    std::string shown(path);
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    // The match must end at a slash or at the path's end: with a home of /home/u, the path
    // /home/u2/a.png stays as it is.
    if (home.size() > 1 && shown.starts_with(home) &&
        (shown.size() == home.size() || shown[home.size()] == '/'))
        shown.replace(0, home.size(), "~");
    // The file's name stays whole; the folders go from the front, one at a time.
    size_t cut = 0;
    // A path of 60 characters with slashes at 0, 10 and 20 is cut at 10 (50 left), then at 20 (40
    // left).
    while (shown.size() - cut > kLongestPath) {
        const size_t next = shown.find('/', cut + 1);
        if (next == std::string::npos) break;
        cut = next;
    }
    if (cut > 0) shown.replace(0, cut, "...");
    shown.insert(0, "Screenshot saved: ");
    return shown;
}

void ScreenCapt::start() {
    if (ctx().scenes) ctx().scenes->keepOnSceneChange(node());
}

void ScreenCapt::update() {
    if (!ctx().input.getKeyDown(pf::Key::O) || !ctx().screenshots) return;
    const std::optional<std::string> path =
        ctx().screenshots->captureNumbered("ScreenShot", ".png");
    if (!path || !saved) return;
    const char* home = std::getenv("HOME");
    saved(savedText(*path, home ? home : ""));
}

}  // namespace tf
