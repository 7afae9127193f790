#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/card.h"
#include "model/column.h"
#include "model/deck.h"
#include "model/position.h"

namespace tf::model::test {

// Cards written as rank and suit: "Ks" (King of Spades), "Th", "7c", "Ad"; a leading '-' marks
// a face-down card: "-9s".
Card card(std::string_view text);
std::vector<Card> cards(std::string_view text);  // space separated
std::string text(Card c);
std::string text(const DeckCards& deck);  // faces left out
std::string text(const Column& c);
std::vector<std::string> columnTexts(const Position& p);  // all ten

// A table from up to ten column texts (deepest card first), the stock (whole deals, dealing
// order) and a number of completed Spade runs.
Position table(const std::vector<std::string>& columns, std::string_view stock = "", int runs = 0);

}  // namespace tf::model::test
