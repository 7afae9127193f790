#pragma once

#include <string>
#include <string_view>

namespace pf {
class Prefs;
struct Context;
}  // namespace pf

namespace tf {

// The game's view of the preference store: integers and floats by key (absent keys read 0),
// and booleans kept as the integers 1 and 0 that read true only for 1. Without a store every
// read gives the default and writes are dropped.
class PlayerPrefs {
  public:
    explicit PlayerPrefs(pf::Prefs* store) : store_(store) {}
    explicit PlayerPrefs(const pf::Context& ctx);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    void SetInt(std::string_view key, int value) const;
    void SetFloat(std::string_view key, float value) const;
    void DeleteKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key) const { return GetInt(key, 0) == 1; }
    void SetBool(std::string_view key, bool value) const { SetInt(key, value ? 1 : 0); }
    // Read, add one, write back; a counter at the largest integer stays there. The new count.
    int Increment(std::string_view key) const;

    // The stored suit level, 1..3; absent or anything else reads as one suit.
    int StoredLevel() const;
    // The mixed-suits switch as the player set it: the next deal's. A game dealt holds its own.
    bool StoredMixedSuit() const;

    // A per-level key: the name followed by the level index's digits ("GamesWon" + 2).
    static std::string LevelKey(std::string_view name, int levelIndex);

  private:
    pf::Prefs* store_;
};

}  // namespace tf
