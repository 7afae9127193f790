#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "model/move.h"

namespace tf {

class Group;
class Poker;

// A card identity inside a deal record.
struct Parr {
    std::string type;
    int num = 0;
};

// One undoable action: a move of a run between columns (possibly completing a run) or a deal
// of ten cards from the stock.
struct UndoMove {
    // The record of a move the table model played (apply wrote what it caused): the suit of
    // its first card, and the suits of the run it completed when the multi-suit flag keeps them.
    static UndoMove fromMove(const model::Move& m, std::string firstSuit,
                             std::vector<std::string> completedSuits);
    // The move again as the model plays it, with what it caused.
    model::Move toMove() const;
    // The record of step `m` of a game at `level`, from the table it left.
    static UndoMove of(const model::Position& after, const model::Move& m, int level);
    // The records of the steps `game` can take back, oldest first, as the table writes them: a
    // deal with its ten cards, a move with its first card's suit and, in a game of several
    // suits, the suits of the run it completed (Ace first).
    static std::vector<UndoMove> recordsOf(const model::GameModel& game);

    bool isDeal = false;
    std::vector<Parr> Prr;
    int closedIndex = 0;
    int memoryGroup = 0;
    int dragListCount = 0;
    bool hasOpen = false;
    bool hasComplete = false;
    std::optional<std::string> completeType;  // null until a move sets it
    bool isOpen = false;
    std::vector<std::string> getCompSuitArray;
};

// Working state of one undo of a completing move; never stored.
struct infoArr {
    std::vector<Poker*>* arr = nullptr;
    int Count = -1;
    Group* grp = nullptr;
    Group* targetGrp = nullptr;
    bool hasOpen = false;
};

}  // namespace tf
