#pragma once

#include <optional>
#include <string>
#include <vector>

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
