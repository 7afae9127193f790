#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

class Storage;

// Integers and floats by text key, kept in a JSON file in the data directory. Absent keys read
// as the given default (0). A file that is missing, unreadable or corrupt reads as empty.
// Changes are written atomically by flush(), which the frame loop calls at the end of a frame
// that changed something, and on quitting.
//
// The file is one JSON object, a member per key: {"Level": {"i": 2}, "SoundVolume": {"f": 0.5}}.
// Floats are written as the exact decimal of their value, so they read back bit for bit;
// non-finite floats are not kept across runs. A file that is not such an object reads as empty
// and stays in place until the next flush replaces it; single members of another shape or out
// of range are skipped. A key written as one type reads as the default through the other.
// Without a storage the store lives in memory only and flush() fails.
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
    // Reads the file again, dropping unsaved changes.
    void reload();

  private:
    using Value = std::variant<int, float>;
    Storage* storage_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace pf
