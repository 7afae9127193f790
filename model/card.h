#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/sizes.h"

namespace tf::model {

enum class Suit : uint8_t { Spade, Heart, Club, Diamond };
inline constexpr int kSuits = 4;

// The names the scene and the saved game use, in the order of Suit.
inline constexpr const char* kSuitNames[kSuits] = {"Spade", "Heart", "Club", "Diamond"};

constexpr std::string_view suitName(Suit s) {
    const auto i = static_cast<unsigned>(s);
    return i < unsigned(kSuits) ? kSuitNames[i] : std::string_view{};
}

constexpr std::optional<Suit> suitFromName(std::string_view name) {
    for (int i = 0; i < kSuits; ++i) {
        const Suit s = static_cast<Suit>(i);
        if (suitName(s) == name) return s;
    }
    return std::nullopt;
}

// One card in a byte: rank in the low four bits, suit in the next two, face up in bit 6. The
// zero byte is no card, so an unused slot of a column compares and hashes as nothing.
class Card {
  public:
    constexpr Card() = default;
    constexpr Card(Suit suit, int rank, bool faceUp = false)
        : bits_(static_cast<uint8_t>((static_cast<unsigned>(suit) << 4) |
                                     static_cast<unsigned>(rank) | (faceUp ? kUp : 0u))) {}

    static constexpr Card fromByte(uint8_t b) { return Card(b); }
    constexpr uint8_t byte() const { return bits_; }

    constexpr bool isCard() const { return bits_ != 0; }
    constexpr int rank() const { return bits_ & 0x0F; }
    constexpr Suit suit() const { return static_cast<Suit>((bits_ >> 4) & 0x03); }
    constexpr bool faceUp() const { return (bits_ & kUp) != 0; }
    // Suit and rank, without the face: equal for the two copies of a card in the deck.
    constexpr uint8_t identity() const { return bits_ & kIdentity; }

    constexpr Card up() const { return Card(static_cast<uint8_t>(bits_ | kUp)); }
    constexpr Card down() const { return Card(static_cast<uint8_t>(bits_ & ~kUp)); }
    constexpr Card withFace(bool faceUp) const { return faceUp ? up() : down(); }

    friend constexpr bool operator==(Card, Card) = default;

  private:
    static constexpr uint8_t kUp = 0x40;
    static constexpr uint8_t kIdentity = 0x3F;
    constexpr explicit Card(uint8_t b) : bits_(b) {}
    uint8_t bits_ = 0;
};

static_assert(sizeof(Card) == 1);

// A card from its text form, the suit's name and the rank (1 Ace .. 13 King), as the scene,
// the deck list and the saved game hold it: nothing for a suit or rank the game does not know.
constexpr std::optional<Card> cardFromText(std::string_view suit, int rank, bool faceUp = false) {
    const std::optional<Suit> s = suitFromName(suit);
    if (!s || rank < 1 || rank > kRanks) return std::nullopt;
    return Card(*s, rank, faceUp);
}

}  // namespace tf::model
