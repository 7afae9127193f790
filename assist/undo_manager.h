#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "assist/undo_move.h"
#include "platform/core/component.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class GameManager;
class Group;
class HintManager;
class Poker;

// Takes back the top record of the undo stack: a deal at once, a move by flying the cards
// back, a completing move by first flying the run back out of the completed pile.
class UndoManager : public pf::Component {
  public:
    static UndoManager* instance;

    GameController* game_Controller = nullptr;
    GameManager* gameManager = nullptr;
    HintManager* hintManager = nullptr;
    pf::Node* undo_temp_mc = nullptr;
    std::vector<Poker*> completeBigK_array;
    std::vector<UndoMove> undoArr;
    bool isUnDoing = false;
    bool can_undo = false;
    float zSpace = 0.1f;

    void undo();
    void func(std::vector<Poker*>* arr, int count, Group* group, Group* targetGroup, bool hasOpen);
    void UndoComp(Group* gObj, const std::vector<Poker*>& theArr);
    void onUndoCompStart(Poker* RC, int ID);
    void onUndoCompComp(Poker* RC, int ID, const infoArr& IAFUCF, const std::vector<Poker*>& CTAA);

    // A completed run reached the pile: its King stays as the marker; `ids` are the deck
    // indices of its thirteen cards, Ace first, when known (a resumed game knows only the
    // Kings), so that undoing it brings back the same cards.
    void addCompletedRun(Poker* king, std::optional<std::array<int, 13>> ids);
    void clearCompletedRuns();

    void awake() override;
    void start() override;

  private:
    bool CanUndo() const { return !undoArr.empty(); }
    int getActivatedPokers() const;
    void undoDeal();
    void undoCompletingMove(const UndoMove& R);

    // The deck index of each card of the last completed run, Ace first, for the suits it
    // comes back in.
    std::array<int, 13> lastRunIds(const std::vector<std::string>& suits) const;

    infoArr info_;
    std::vector<Poker*> cardToAddArr;
    std::vector<std::optional<std::array<int, 13>>> runIds_;  // beside completeBigK_array
};

}  // namespace tf
