#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/card.h"
#include "model/position.h"

namespace tf::model {

// A card as the scene and the saved game name it.
struct PlainCard {
    std::string suit;  // "Spade", "Heart", "Club" or "Diamond"
    int rank = 0;      // 1..13
    bool faceUp = false;
    friend bool operator==(const PlainCard&, const PlainCard&) = default;
};

// The table in plain lists, for moving between the scene and the model: the ten columns
// (deepest card first), the stock in dealing order (whole deals of ten), and the completed runs
// (thirteen cards each, Ace first, the order the scene keeps their suits in).
struct PlainTable {
    std::vector<std::vector<PlainCard>> columns;
    std::vector<PlainCard> stock;
    std::vector<std::vector<PlainCard>> completed;

    // The position these lists describe, or nothing when they do not fit a table: not ten
    // columns, a column longer than any game makes, an unknown suit, a rank outside 1..13, a
    // stock that is not whole deals, more than eight runs or a run that is not Ace to King.
    // Whether the cards make a whole deck is PositionCheck's question.
    std::optional<Position> toPosition() const;
    static PlainTable from(const Position& p);

    // A run of one suit as the pile holds it, Ace first.
    static std::vector<PlainCard> run(Suit s);

    friend bool operator==(const PlainTable&, const PlainTable&) = default;
};

}  // namespace tf::model
