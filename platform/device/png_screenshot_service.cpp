/*
 * Saves the device's current pixels as PNG files in one directory, under a given name or under the
 * next free number for a stem. Names are checked before any pixels are read. A numbered picture is
 * written to a temporary file first and then claims a number above those already found or given
 * out, so a picture already there is not replaced.
 */
#include "platform/device/png_screenshot_service.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/device/png.h"
#include "platform/render/render_device.h"

namespace pf {

bool PngScreenshotService::acceptableName(std::string_view fileName) {
    // The explicit length 3 keeps the NUL in the set of refused characters. Two dots are refused
    // anywhere, so "a..b" fails too.
    return !fileName.empty() && fileName != "." &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           fileName.find("..") == std::string_view::npos;
}

bool PngScreenshotService::capture(std::string_view fileName) {
    if (!acceptableName(fileName) || dir_.empty()) {
        SDL_Log("screenshot: refused name \"%.*s\"", int(fileName.size()), fileName.data());
        return false;
    }
    const Image frame = device_->readPixels();
    return savePng(frame, dir_ / std::filesystem::path(std::string(fileName)));
}

std::string PngScreenshotService::numberedName(std::string_view stem, int number,
                                               std::string_view extension) {
    char digits[16];
    // Pads to at least four digits: 7 gives 0007, while 12345 keeps its five.
    std::snprintf(digits, sizeof digits, "%04d", number);
    std::string name(stem);
    name += digits;
    name += extension;
    return name;
}

int PngScreenshotService::highestNumber(std::string_view stem, std::string_view extension) const {
    int highest = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = e.path().filename().string();
        // A name no longer than stem and extension together has no digits between them; this also
        // keeps first before last.
        if (name.size() <= stem.size() + extension.size() || !name.starts_with(stem) ||
            !name.ends_with(extension))
            continue;
        const char* first = name.data() + stem.size();
        const char* last = name.data() + name.size() - extension.size();
        int n = 0;
        const auto [end, err] = std::from_chars(first, last, n);
        // The whole middle must be a number: with stem "shot" and extension ".png", "shot0012.png"
        // gives 12 and "shot12b.png" is skipped, as is a number too large for int.
        if (err == std::errc() && end == last && n > 0) highest = std::max(highest, n);
    }
    return highest;
}

std::optional<std::string> PngScreenshotService::captureNumbered(std::string_view stem,
                                                                 std::string_view extension) {
    // Number 1 serves as a sample: the digits cannot spoil a name, so this checks stem and
    // extension for all numbers.
    if (!acceptableName(numberedName(stem, 1, extension)) || dir_.empty()) return std::nullopt;
    const Image frame = device_->readPixels();
    // Written whole under a name of its own first (one the data folder's clean-up knows as a
    // writer's leftover), then given its number.
    std::string tempName = ".";
    tempName += stem;
    tempName += extension;
    // The process id separates processes, and this counter separates calls and services within
    // one.
    static std::atomic<unsigned> written{0};
    tempName += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(written++);
    const std::filesystem::path temp = dir_ / tempName;
    if (!savePng(frame, temp)) return std::nullopt;
    std::error_code ec;
    // With 7 the highest in the folder and 9 given out last, the first try is 10, so a deleted
    // picture's number is not used again by this service.
    int n = std::max(highestNumber(stem, extension), last_);
    for (int attempt = 0; attempt < 1000 && n < 99999999; ++attempt) {
        const std::filesystem::path target = dir_ / numberedName(stem, ++n, extension);
        // A second name for the file, refused when the name is taken: nothing is replaced.
        bool placed = ::link(temp.c_str(), target.c_str()) == 0;
        // Another writer took this number after the scan; try the next.
        if (!placed && errno == EEXIST) continue;
        if (!placed) {
            // A folder without hard links: the name is taken by creating it, then the picture
            // replaces our own empty file.
            const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) break;
            ::close(fd);
            std::filesystem::rename(temp, target, ec);
            placed = !ec;
            // Takes away the empty file that held the name, so a failure leaves no blank picture.
            if (!placed) std::filesystem::remove(target, ec);
        }
        // After a link this drops only the extra name and the picture stays; after a rename there
        // is nothing left to remove.
        std::filesystem::remove(temp, ec);
        if (!placed) return std::nullopt;
        last_ = n;
        return target.string();
    }
    std::filesystem::remove(temp, ec);
    return std::nullopt;
}

}  // namespace pf
