#pragma once

#include <array>
#include <string>
#include <vector>

namespace pf {
class Sprite;
}

namespace tf {

// One entry of the deck list, in dealing order.
struct CardInfo {
    std::string cardType;  // suit
    int cardNumb = 0;      // rank 1..13
    bool isUsed = false;   // dealt onto the table by the opening deal
};

// One face style of one suit: thirteen sprites, Ace first.
struct CardSprite {
    std::string cardStyle;
    std::array<const pf::Sprite*, 13> cardSpriteTexture{};
};

// The artwork of one suit, one entry per face style.
struct SpriteCards {
    std::string Type;
    std::vector<CardSprite> Cards;
};

// The four suits, compared as text everywhere.
inline constexpr const char* kSpade = "Spade";
inline constexpr const char* kHeart = "Heart";
inline constexpr const char* kClub = "Club";
inline constexpr const char* kDiamond = "Diamond";

inline bool isSuit(const std::string& s) {
    return s == kSpade || s == kHeart || s == kClub || s == kDiamond;
}

}  // namespace tf
