#pragma once

#include <filesystem>

namespace pf {

// A lock on a data folder, so that two copies of the game never play on the same files: an
// exclusive flock on a file in the folder, held until the lock is destroyed. The kernel lets
// go of it when the holder ends, however it ends, so a crash never leaves the folder locked.
class FolderLock {
  public:
    static constexpr const char* kFile = ".lock";

    // Tries once, without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process holds the folder (as opposed to a lock file that could not be opened).
    bool heldElsewhere() const { return elsewhere_; }

  private:
    int fd_ = -1;
    bool elsewhere_ = false;
};

}  // namespace pf
