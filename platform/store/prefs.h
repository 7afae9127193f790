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
