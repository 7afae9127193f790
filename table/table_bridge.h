#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "model/card.h"
#include "model/deck.h"
#include "model/position.h"
#include "model/sizes.h"

namespace tf {

struct CardInfo;
class GameController;
class Group;
class Poker;

// Between the scene's cards and the table model: the scene asks the model's rules about its
// columns, and tests and later features copy the table out (and lay one in) as a position.
class TableBridge {
  public:
    // A card as the rules see it: face up when it shows its face or is turning to show it.
    static model::Card card(const Poker& p);

    // A card of the deck list (face down); no card for a suit or rank the game does not know.
    static model::Card card(const CardInfo& info);
    // The deck list as the model deals it; nothing unless it holds exactly 104 known cards.
    static std::optional<model::DeckCards> deck(const std::vector<CardInfo>& cards);

    // A column's cards for the rules, deepest first, without allocating.
    class Cards {
      public:
        explicit Cards(const Group& g);
        std::span<const model::Card> span() const { return {cards_.data(), size_t(size_)}; }
        operator std::span<const model::Card>() const { return span(); }

      private:
        std::array<model::Card, model::kColumnCapacity> cards_{};
        int size_ = 0;
    };

    // Lays `p` on the table at once, without a deal's flight: the columns, the stock and the
    // completed pile, with a deck list that holds the same cards (table and runs first, then
    // the stock in dealing order), as a saved game would rebuild it.
    static void layOut(GameController& gc, const model::Position& p);
};

}  // namespace tf
