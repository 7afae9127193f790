#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/card.h"

namespace pf {
class Sprite;
}

namespace tf {

// One entry of the deck list, in dealing order.
struct CardInfo {
    std::string cardType;  // suit
    int cardNumb = 0;      // rank 1..13
    bool isUsed = false;   // dealt onto the table by the opening deal

    static CardInfo of(model::Card c, bool used = false) {
        return {std::string(model::suitName(c.suit())), c.rank(), used};
    }
    // The card, face down; nothing for a suit or rank the game does not know.
    std::optional<model::Card> card() const { return model::cardFromText(cardType, cardNumb); }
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
inline constexpr const char* kSpade = model::kSuitNames[size_t(model::Suit::Spade)];
inline constexpr const char* kHeart = model::kSuitNames[size_t(model::Suit::Heart)];
inline constexpr const char* kClub = model::kSuitNames[size_t(model::Suit::Club)];
inline constexpr const char* kDiamond = model::kSuitNames[size_t(model::Suit::Diamond)];

inline bool isSuit(const std::string& s) {
    return model::suitFromName(s).has_value();
}

}  // namespace tf
