/*
 * Keeps a renderer choice as two lines of text, the choice and then the device list it holds for.
 */
#include "platform/device/sdl/renderer_note.h"

#include <optional>
#include <sstream>

#include "platform/store/storage.h"

namespace pf {

std::string RendererNote::read(const std::string& devices) const {
    if (!storage_) return {};
    const std::optional<std::string> text = storage_->readText(kFile, false);
    if (!text) return {};
    std::istringstream in(*text);
    std::string choice, seen;
    // A file of fewer than two lines, or one for other devices, counts as no note.
    if (!std::getline(in, choice) || !std::getline(in, seen) || seen != devices) return {};
    return choice;
}

bool RendererNote::write(const std::string& devices, const std::string& choice) const {
    return storage_ && storage_->writeAtomic(kFile, choice + '\n' + devices + '\n');
}

}  // namespace pf
