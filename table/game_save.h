#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/position.h"
#include "table/card_info.h"
#include "table/undo_move.h"

namespace tf {

class Poker;

// One card as the saved-game file holds it.
struct SavingPoker {
    // The card as the file holds it, and back: identity, place and faces (the caller places
    // the card's node; a loaded card flies to the saved height).
    static SavingPoker of(const Poker& p);
    void restoreInto(Poker& p) const;

    int cardRow = 0;
    int cardColumn = 0;
    std::optional<std::string> cardName;
    std::optional<std::string> cardType;
    int cardNumb = 0;
    int gIndex = 0;
    bool isDown = false;
    bool isCharacter = false;
    bool isOpen = false;
    std::optional<std::string> scaleType;
    float localPositionY = 0.f;
    float localPositionZ = 0.f;
};

struct SavedPokerGroup {
    std::vector<SavingPoker> ListOfSavedPokers;
};

// The whole saved game, field for field as the file holds it (keys in this order).
struct GameSave {
    int dealNumber = 0;
    std::vector<CardInfo> cardsInfo;
    std::vector<int> groupPokersCount;
    std::vector<SavedPokerGroup> ListOfSavedGroupPokers;
    std::vector<int> Scorelist;
    std::vector<int> Moveslist;
    int backArrCount = 0;
    int deal_limit_num = 0;
    int UndoArr = 0;
    int CompletedCount = 0;
    int DealsCount = 0;
    std::vector<float> Ypos;
    std::vector<UndoMove> UndoMoves;
    bool GamesIsSaved = false;
    std::vector<SavingPoker> completeBigK_array;

    std::string toJson() const;
    // The record the text holds, or nothing when the text is not JSON or not of this shape (a
    // key of the wrong type, a list that is not a list). Absent keys keep their defaults.
    static std::optional<GameSave> fromJson(std::string_view text);
    // Whether the record describes a game the table can be rebuilt from: ten columns whose
    // counts match their lists, the four suits and ranks 1..13 only, 104 cards in all (table,
    // stock and thirteen per completed run), the deal counters in range, undo records naming
    // columns 0..9, and score and move histories that are not empty.
    bool isConsistent() const;
    // The table the record describes, for the model's rules: the columns (a card face up when
    // it shows or was turning to show its face), the deck from `dealNumber` on as the stock,
    // and the completed runs made of the deck's cards that lie neither on the table nor in
    // the stock. Nothing when those cards cannot make `CompletedCount` runs.
    std::optional<model::Position> position() const;
};

}  // namespace tf
