#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// The persistent data directory and whole-file text access. Writes are atomic: the text goes
// to a temporary file in the same folder, is flushed to disk, renamed over the target, and the
// folder is flushed, so a crash at any moment leaves the old file or the new one.
class Storage {
public:
    // Uses `dataDir`, created (mode 0700) if missing.
    explicit Storage(std::filesystem::path dataDir);
    // $XDG_DATA_HOME/tenfold, else ~/.local/share/tenfold.
    static std::filesystem::path defaultDataDir();

    const std::filesystem::path& dataDir() const { return dir_; }
    // The directory as text without a trailing separator (file names are appended to it).
    std::string persistentDataPath() const;
    bool ok() const { return ok_; }

    std::optional<std::string> readText(const std::filesystem::path& file) const;
    bool writeAtomic(const std::filesystem::path& file, std::string_view text) const;
    bool exists(const std::filesystem::path& file) const;

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace pf
