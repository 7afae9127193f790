#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/card.h"
#include "model/move.h"
#include "platform/core/component.h"
#include "table/undo_log.h"

namespace pf {
class Node;
}

namespace tf {

class DealManager;
class GameController;
struct GameSave;
class GameFlags;
class Group;
class HintManager;
class Poker;

// Takes back the top record of the undo stack: a deal at once, a move by flying the cards
// back, a completing move by first flying the run back out of the completed pile.
class UndoManager : public UndoLog {
  public:
    static UndoManager* instance;
    ~UndoManager() override {
        if (instance == this) instance = nullptr;
    }

    GameController* game_Controller = nullptr;
    GameFlags* gameManager = nullptr;
    HintManager* hintManager = nullptr;
    DealManager* dealManager = nullptr;  // deals again for a redo
    pf::Node* undo_temp_mc = nullptr;
    float zSpace = 0.1f;

    void undo();
    // Plays the last action undo took back again, exactly as it was; refused while anything
    // settles, as undo is.
    void redo();
    static constexpr const char* kNothingToRedo = "Nothing To Redo";
    void func(std::vector<Poker*>* arr, int count, Group* group, Group* targetGroup, bool hasOpen);
    void UndoComp(Group* gObj, const std::vector<Poker*>& theArr);
    void onUndoCompStart(Poker* RC, int ID);
    void onUndoCompComp(Poker* RC, int ID, const infoArr& IAFUCF, const std::vector<Poker*>& CTAA);

    // The undo's part of the saved game: the stack and the King markers; restoring makes the
    // markers (listed with the table's cards, not shown) and allows undo.
    void saveTo(GameSave& s) const;
    void restoreFrom(const GameSave& s);

    // The completed pile now shows this many runs (an undo takes one back); the scene wires it
    // to the pile's pictures.
    std::function<void(int runs)> pileChanged;

    void cancelUndo() override;

    void awake() override;
    void start() override;

  private:
    int getActivatedPokers() const;
    void undoDeal();
    void undoCompletingMove(const model::Move& m);

    // The deck index of each card of the last completed run, Ace first, for the cards it
    // comes back as (Ace first).
    std::array<int, 13> lastRunIds(const std::array<model::Card, 13>& run) const;

    infoArr info_;
    std::vector<Poker*> cardToAddArr;
};

}  // namespace tf
