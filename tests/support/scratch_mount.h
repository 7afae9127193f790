#pragma once

// A small file system of its own for a test, to make a disk full or a folder read-only even
// for root. It lives in a mount namespace of the calling thread's own, so nothing of it is seen
// outside the test; where mounting is not allowed, `unavailable()` says why and the test skips.

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ScratchMount {
  public:
    explicit ScratchMount(size_t bytes) {
        if (!privateNamespace()) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        std::string pattern = std::filesystem::temp_directory_path() / "tenfold-disk-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            why_ = "mkdtemp failed";
            return;
        }
        path_ = pattern;
        const std::string size = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tenfold-test", path_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            why_ = std::string("mount: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    const std::optional<std::string>& unavailable() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills what is left of the disk with one file.
    bool fill() {
        const int fd = ::open((path_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last bytes of a block too.
        while (::write(fd, block.data(), 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    bool freeUp() { return ::unlink((path_ / ".filler").c_str()) == 0; }

    bool setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT;
        if (readOnly) flags |= MS_RDONLY;
        return ::mount(nullptr, path_.c_str(), nullptr, flags, nullptr) == 0;
    }

  private:
    static bool privateNamespace() {
        static const bool done = [] {
            if (::unshare(CLONE_NEWNS) != 0) return false;
            // Without this a mount would still reach the namespace we came from.
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        return done;
    }

    std::filesystem::path path_;
    bool mounted_ = false;
    std::optional<std::string> why_;
};
