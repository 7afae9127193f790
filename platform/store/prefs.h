#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

class Storage;

// Integers and floats by text key, kept in a JSON file in the data directory. Absent keys read
// as the given default (0).
//
// The file is one JSON object, a member per key: {"Level": {"i": 2}, "SoundVolume": {"f": 0.5}}.
// Floats are written as the exact decimal of their value, so they read back bit for bit;
// non-finite floats are not written. A key written as one type reads as the default through the
// other. Without a storage the store lives in memory only and flush() fails.
//
// A file the store cannot wholly read (not such an object, unreadable, or with members of
// another shape or out of range) is moved aside under a dated name before anything could
// replace it, and what could be read of it is kept; movedAside() names where it went.
//
// Writes: flush() writes now, for the moments that matter (going to the background, quitting);
// the frame loop calls flushWhenDue(), which after a failed write waits a growing delay before
// it tries again, so that a full disk or a read-only folder costs one attempt now and then, not
// one a frame. writeFailing() tells the game that its changes are not on disk.
class Prefs {
  public:
    explicit Prefs(Storage* storage, std::string fileName = "prefs.json");

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    bool hasKey(std::string_view key) const;
    void deleteAll();

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed since the last write; false if the write failed.
    bool flush();
    // flush() when something changed and no failed write asks to wait: `now` is in seconds on
    // any clock that does not go back. False only when it tried and failed.
    bool flushWhenDue(double now);
    // Reads the file again, dropping unsaved changes.
    void reload();

    // Whether the last write failed and changes since then are only in memory.
    bool writeFailing() const { return failedWrites_ > 0; }
    // Failed writes since the last one that succeeded.
    int failedWrites() const { return failedWrites_; }
    // The errno of the last failed write (0 when the last write succeeded).
    int lastWriteError() const { return lastWriteError_; }
    // Where the last reload moved a file it could not wholly read, if it did.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // Delays between attempts after failures: 1 s, doubling up to a minute.
    static constexpr double kFirstRetryDelay = 1.0;
    static constexpr double kLongestRetryDelay = 64.0;

  private:
    using Value = std::variant<int, float>;
    Storage* storage_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int failedWrites_ = 0;
    int lastWriteError_ = 0;
    double retryDelay_ = 0.0;
    std::optional<double> retryAt_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace pf
