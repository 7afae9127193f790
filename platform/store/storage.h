#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// The persistent data directory and whole-file text access. Writes are atomic: the text goes
// to a temporary file in the same folder, is flushed to disk, renamed over the target, and the
// folder is flushed, so a crash at any moment leaves the old file or the new one.
//
// File names are relative to the data directory (an absolute name must lie inside it); a name
// that leads outside it ("..", another absolute path) is refused: reads give nothing, writes
// fail. Sub-folders are not created; the directory itself is made again by a write that finds
// it gone.
class Storage {
  public:
    // Uses `dataDir`, created with its parents if missing (the directory itself mode 0700).
    explicit Storage(std::filesystem::path dataDir);
    // $XDG_DATA_HOME/tenfold when that is set and absolute, else $HOME/.local/share/tenfold.
    static std::filesystem::path defaultDataDir();

    const std::filesystem::path& dataDir() const { return dir_; }
    // The directory as text without a trailing separator (file names are appended to it).
    std::string persistentDataPath() const;
    // Whether the directory exists and is a directory.
    bool ok() const { return ok_; }

    // The whole file; nullopt when it is missing, not a regular file or unreadable. Opened
    // without blocking, so that a FIFO under the name cannot hang the game; with `followLinks`
    // false a symbolic link under the name reads as nothing too.
    std::optional<std::string> readText(const std::filesystem::path& file,
                                        bool followLinks = true) const;
    // False when anything fails. No temporary file is left; the target keeps its old text, or
    // holds the new one when only the final flush of the folder failed.
    bool writeAtomic(const std::filesystem::path& file, std::string_view text) const;
    bool exists(const std::filesystem::path& file) const;
    // Deletes `file`; true when it is gone (or was never there).
    bool remove(const std::filesystem::path& file) const;

    // How the last writeAtomic() went: the errno of its failure (ENOSPC, EROFS, EACCES, ...,
    // EINVAL for a name outside the folder), 0 when it succeeded or nothing was written yet.
    int lastWriteError() const { return lastWriteError_; }
    bool lastWriteFailed() const { return lastWriteError_ != 0; }
    // The same for the last write of one file (however its name is spelt).
    int lastWriteError(const std::filesystem::path& file) const;

    // Renames `file` to "<stem>.<why>-<local date and time><extension>" beside it (a number is
    // added when that name is taken, nothing is ever replaced), so that a file the game cannot
    // use is kept for its owner instead of being written over. The new name, or nullopt when
    // there is no such file or the rename failed.
    std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                   std::string_view why) const;

    // The absolute path that `file` names, or nullopt when it leads outside the directory.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& file) const;

    // Called, on the thread that made it, after every change a store made to its folder (a
    // write, a removal, a file moved aside), for a folder that must be copied somewhere to last
    // (a browser's database). One for the whole program; null for none.
    using ChangeListener = void (*)();
    static void setChangeListener(ChangeListener listener);

  private:
    static void changed();
    void removeLeftovers() const;
    // Makes the data directory (mode 0700) and its parents: 0 or the errno of the failure.
    int makeDataDir() const;
    // 0 or the errno of the failure.
    int writeFile(const std::filesystem::path& file, std::string_view text) const;

    std::filesystem::path dir_;
    bool ok_ = false;
    mutable int lastWriteError_ = 0;
    mutable std::map<std::string, int, std::less<>> fileErrors_;
};

}  // namespace pf
