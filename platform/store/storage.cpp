/*
 * Reads, replaces, removes and sets aside files under one data folder, whose path the constructor
 * normalises. File names first pass through resolve(), which refuses what lies lexically outside
 * that folder. A write goes to a temporary file beside its target, is synced, and is then renamed
 * over the target, so a reader sees either the old contents or the new. Successful writes,
 * removals and moves notify a process-wide listener, and the error number of the latest write is
 * remembered per file.
 */
#include "platform/store/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

namespace pf {

namespace fs = std::filesystem;

namespace {

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and reports the result: on some file systems a failed close is the first
    // sign that the data did not reach the disk.
    bool close() {
        // Forgotten before closing, so the destructor cannot close the same number again, even
        // when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Makes the path absolute and drops a trailing slash: "/data/game/" becomes "/data/game", while
// "/" stays. resolve() compares against this form, and makeDataDir() relies on parent_path() being
// the real parent.
fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    abs = abs.lexically_normal();
    if (!abs.has_filename() && abs.has_relative_path()) abs = abs.parent_path();
    return abs;
}

// Tries HOME, then the user database, then the temporary folder. Relative paths are passed over,
// as they would depend on the working directory.
fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

// write() may take only part of the data: if it accepts 600 of 1000 bytes, the next round offers
// the remaining 400.
bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing a file does not cover its directory entry; without this step a finished rename could be
// lost in a power cut.
bool syncFolder(const fs::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return false;
    // Some file systems cannot sync a folder; the rename is then as durable as they allow.
    return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

}  // namespace

Storage::Storage(fs::path dataDir) : dir_(normalised(dataDir)) {
    std::error_code ec;
    if (!fs::exists(dir_, ec)) makeDataDir();
    ok_ = fs::is_directory(dir_, ec);
    if (ok_) removeLeftovers();
}

int Storage::makeDataDir() const {
    std::error_code ec;
    // The error is not looked at here: if the parent is still missing, mkdir() below fails and its
    // errno is returned.
    fs::create_directories(dir_.parent_path(), ec);
    if (::mkdir(dir_.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
    // The umask may only narrow the mode, but say it anyway for folders made before us.
    ::chmod(dir_.c_str(), 0700);
    syncFolder(dir_.parent_path());
    return 0;
}

void Storage::removeLeftovers() const {
    // ".<name>.tmp.<pid>.<n>": what a write cut short by a crash left. Another running copy's
    // write in progress is left alone.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        const std::string name = e.path().filename().string();
        const size_t at = name.rfind(".tmp.");
        if (name.empty() || name[0] != '.' || at == std::string::npos) continue;
        // In ".prefs.json.tmp.4242.7" the 5 skips ".tmp." and strtol() stops at the next dot,
        // giving 4242.
        const long pid = std::strtol(name.c_str() + at + 5, nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only probes. The file is removed just when kill() fails with ESRCH, no such
        // process; EPERM means that the process exists.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove(e.path(), rm);
    }
}

fs::path Storage::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const fs::path base(xdg);
        if (base.is_absolute()) return base / "tenfold";
    }
    return homeDir() / ".local" / "share" / "tenfold";
}

std::string Storage::persistentDataPath() const {
    std::string text = dir_.string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// "saves/../prefs.json" resolves to prefs.json in the data folder, while "../x" and the folder
// itself give nothing. The check works on the text of the path and does not look at symbolic
// links.
std::optional<fs::path> Storage::resolve(const fs::path& file) const {
    if (file.empty()) return std::nullopt;
    const fs::path full = (file.is_absolute() ? file : dir_ / file).lexically_normal();
    if (!full.has_filename()) return std::nullopt;
    const fs::path rel = full.lexically_relative(dir_);
    if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
    return full;
}

std::optional<std::string> Storage::readText(const fs::path& file, bool followLinks) const {
    const auto path = resolve(file);
    if (!path) return std::nullopt;
    // Non-blocking so that a FIFO planted under the name cannot hang the game.
    UniqueFd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                                          (followLinks ? 0 : O_NOFOLLOW)));
    if (!fd) return std::nullopt;
    // Checked on the open descriptor rather than the path, so the file tested is the file read.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

namespace {
std::atomic<Storage::ChangeListener> changeListener{nullptr};
}

// One pointer serves all Storage objects, and null turns the notices off. The listener runs on the
// thread that made the change, before the operation returns.
void Storage::setChangeListener(ChangeListener listener) {
    changeListener.store(listener);
}

void Storage::changed() {
    if (const ChangeListener listener = changeListener.load()) listener();
}

bool Storage::writeAtomic(const fs::path& file, std::string_view text) const {
    lastWriteError_ = writeFile(file, text);
    const auto path = resolve(file);
    // Keyed by the resolved path, so "prefs.json" and "./prefs.json" share an entry; a refused
    // name is kept as given.
    fileErrors_[path ? path->string() : file.string()] = lastWriteError_;
    if (lastWriteError_ == 0) changed();
    return lastWriteError_ == 0;
}

int Storage::lastWriteError(const fs::path& file) const {
    const auto path = resolve(file);
    const auto it = fileErrors_.find(path ? path->string() : file.string());
    return it == fileErrors_.end() ? 0 : it->second;
}

int Storage::writeFile(const fs::path& file, std::string_view text) const {
    const auto target = resolve(file);
    if (!target) return EINVAL;
    const fs::path folder = target->parent_path();
    // Built by appending: GCC 12 warns falsely on "." + std::string&&.
    std::string stem(".");
    stem += target->filename().string();
    stem += ".tmp.";
    stem += std::to_string(::getpid());

    // Shared by all Storage objects, so with the process id it keeps temporary names apart. Should
    // a name exist anyway, O_EXCL fails with EEXIST and the loop takes the next number.
    static std::atomic<unsigned> counter{0};
    UniqueFd fd;
    fs::path temp;
    bool remade = false;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temp = folder / (stem + "." + std::to_string(counter.fetch_add(1)));
        fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        // errno still comes from open(), because fd was empty and reset() had nothing to close.
        // Only the data folder itself is made again, and only once; a missing subfolder returns
        // ENOENT.
        if (!fd && errno == ENOENT && folder == dir_ && !remade) {
            // The data folder was deleted under the running game: made again, as at the start.
            remade = true;
            if (const int error = makeDataDir()) return error;
            continue;
        }
        if (!fd && errno != EEXIST) return errno;
    }
    if (!fd) return EEXIST;

    // errno is saved before the cleanup calls can change it. After fd.close() the descriptor is
    // already forgotten, so reset() does nothing and only the temporary file is removed.
    const auto fail = [&] {
        const int error = errno != 0 ? errno : EIO;
        fd.reset();
        ::unlink(temp.c_str());
        return error;
    };
    errno = 0;
    if (!writeAll(fd.get(), text)) return fail();
    // The data must reach the disk before the rename shows it under the real name, or a crash
    // could leave that name with incomplete contents.
    if (::fsync(fd.get()) != 0) return fail();
    if (!fd.close()) return fail();
    if (::rename(temp.c_str(), target->c_str()) != 0) return fail();
    return syncFolder(folder) ? 0 : (errno != 0 ? errno : EIO);
}

std::optional<fs::path> Storage::moveAside(const fs::path& file, std::string_view why) const {
    const auto path = resolve(file);
    if (!path) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "undated";
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stemText = path->stem().string();
    const std::string ext = path->extension().string();
    // "prefs.json" set aside as "unreadable" becomes prefs.unreadable-STAMP.json, then
    // prefs.unreadable-STAMP-2.json if that is taken, up to 100 tries. Keeping the extension last
    // leaves the file type recognisable.
    for (int n = 1; n <= 100; ++n) {
        std::string name = stemText;
        name.append(".").append(why).append("-").append(stamp);
        if (n > 1) name.append("-").append(std::to_string(n));
        name.append(ext);
        const fs::path aside = path->parent_path() / name;
        // Never over another file: an earlier one set aside in the same second stays too.
#ifdef __EMSCRIPTEN__
        // No such rename (nor hard links) in the browser's file system, whose calls all run on
        // one thread: a look first keeps it from replacing.
        std::error_code ec;
        if (fs::exists(aside, ec) || ec) continue;
        if (::rename(path->c_str(), aside.c_str()) == 0) {
            changed();
            return aside;
        }
        return std::nullopt;
#else
        if (::renameat2(AT_FDCWD, path->c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder(path->parent_path());
            changed();
            return aside;
        }
        if (errno == EEXIST) continue;
        // These two errors mean that the flag or the call is unsupported, and lead on to the hard
        // link; others end the attempt.
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
#endif
        // A file system without the no-replace rename: a hard link cannot replace either.
        if (::link(path->c_str(), aside.c_str()) == 0) {
            ::unlink(path->c_str());
            syncFolder(path->parent_path());
            changed();
            return aside;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool Storage::exists(const fs::path& file) const {
    const auto path = resolve(file);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool Storage::remove(const fs::path& file) const {
    const auto path = resolve(file);
    if (!path) return false;
    std::error_code ec;
    // A file that was not there is no error: the result is true, but the listener is not called.
    if (fs::remove(*path, ec)) changed();
    return !ec;
}

}  // namespace pf
