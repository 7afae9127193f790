/*
 * Passes each read and write on to the platform's preference store, and falls back to the caller's
 * default, or to doing nothing, when the store pointer is null.
 */
#include "table/player_prefs.h"

#include <limits>

#include "platform/core/context.h"
#include "platform/store/prefs.h"
#include "table/pref_keys.h"

namespace tf {

PlayerPrefs::PlayerPrefs(const pf::Context& ctx) : store_(ctx.prefs) {}

int PlayerPrefs::GetInt(std::string_view key, int def) const {
    return store_ ? store_->getInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) const {
    return store_ ? store_->getFloat(key, def) : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) const {
    if (store_) store_->setInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) const {
    if (store_) store_->setFloat(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) const {
    if (store_) store_->deleteKey(key);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return store_ && store_->hasKey(key);
}

// Without a store the read gives 0 and the write is dropped, so each call then returns 1.
int PlayerPrefs::Increment(std::string_view key) const {
    const int n = GetInt(key);
    // Compared before adding, because overflowing a signed int is undefined behaviour.
    const int next = n < std::numeric_limits<int>::max() ? n + 1 : n;
    SetInt(key, next);
    return next;
}

std::string PlayerPrefs::LevelKey(std::string_view name, int levelIndex) {
    return std::string(name) + std::to_string(levelIndex);
}

bool PlayerPrefs::StoredMixedSuit() const {
    return GetBool(PrefKey::MixedSuit);
}

int PlayerPrefs::StoredLevel() const {
    const int level = GetInt(PrefKey::Level);
    // A stored 3 gives 3, while a stored 4, or the 0 of an absent key, gives 1.
    return level >= 1 && level <= 3 ? level : 1;
}

}  // namespace tf
