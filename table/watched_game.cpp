/*
 * Keeps one number in the preferences, the fingerprint of the watched deck, and compares it with
 * the deck at hand. An empty deck is neither marked nor found marked.
 */
#include "table/watched_game.h"

#include <cstdint>

#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

// Suits and ranks both count, and so does their order; changing how they are hashed would orphan
// marks already saved.
int WatchedGame::fingerprint(const std::vector<CardInfo>& deck) {
    // FNV-1a over the cards in dealing order.
    uint32_t h = 2166136261u;
    auto add = [&h](uint32_t byte) {
        h ^= byte & 0xffu;
        h *= 16777619u;
    };
    for (const CardInfo& c : deck) {
        for (char ch : c.cardType) add(static_cast<unsigned char>(ch));
        add(static_cast<uint32_t>(c.cardNumb));
    }
    // Dropping the top bit keeps the value from being negative, and a result of 0 becomes 1.
    const int value = static_cast<int>(h & 0x7fffffffu);
    return value == 0 ? 1 : value;
}

void WatchedGame::mark(const PlayerPrefs& prefs, const std::vector<CardInfo>& deck) {
    if (deck.empty()) return;
    const int f = fingerprint(deck);
    if (prefs.GetInt(PrefKey::WatchedDeck) != f) prefs.SetInt(PrefKey::WatchedDeck, f);
}

bool WatchedGame::marked(const PlayerPrefs& prefs, const std::vector<CardInfo>& deck) {
    return !deck.empty() && prefs.GetInt(PrefKey::WatchedDeck) == fingerprint(deck);
}

void WatchedGame::clear(const PlayerPrefs& prefs) {
    if (prefs.HasKey(PrefKey::WatchedDeck)) prefs.DeleteKey(PrefKey::WatchedDeck);
}

}  // namespace tf
