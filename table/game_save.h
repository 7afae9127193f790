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
    // The face the rules give the card, over the one its node shows: a card still turning
    // (closed by an undo, say) would else be written open with a request to close.
    void showFace(bool faceUp);
    void restoreInto(Poker& p) const;
    // The card as the rules see it (face up when it shows its face or is turning to show it);
    // nothing for a suit or rank the game does not know.
    std::optional<model::Card> card() const;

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

    // Scores stay within plus or minus this and move counts within 0 and this, so that play
    // never overflows them; the game's counting stops there.
    static constexpr int kCountLimit = 1'000'000'000;
    // Card heights and depths, far beyond any table.
    static constexpr float kPositionLimit = 1000.f;

    // The stock's three counters, written from the deck index of the next card to deal and the
    // deals left (the stock's pictures are never kept: `backArrCount` 0).
    void setStock(int nextCard, int dealsLeft);

    // Infinities and NaNs, which JSON cannot hold, are written as 0.
    std::string toJson() const;
    // The record the text holds, or nothing when the text is not JSON or not of this shape (a
    // key of the wrong type, a list that is not a list). Absent keys keep their defaults.
    static std::optional<GameSave> fromJson(std::string_view text);
    // Whether the record describes a game the table can be rebuilt from and played on: ten
    // columns whose counts match their lists and whose cards know their places, the deck of one
    // of the three suit levels, every card of it once on the table, in the stock or in a run,
    // the deal counters agreeing with the stock, positions and counters in range, and an undo
    // stack every record of which can be taken back without making or losing a card.
    bool isConsistent() const;
    // Games written while an undo was turning a card back down hold it open with a request to
    // close: takes those cards as closed. False when there were none.
    bool closeTurningCards();
    // The table the record describes, for the model's rules: the columns (a card face up when
    // it shows or was turning to show its face), the deck from `dealNumber` on as the stock,
    // and the completed runs made of the deck's cards that lie neither on the table nor in
    // the stock. Nothing when those cards cannot make `CompletedCount` runs.
    std::optional<model::Position> position() const;
};

}  // namespace tf
