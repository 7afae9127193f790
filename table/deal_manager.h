#pragma once

#include <array>

#include "platform/core/component.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class GameFlags;
class HintControl;
class Poker;
class UndoLog;

// Deals the stock: the game model deals, then ten cards fly, one onto every column from left to
// right, face up; the runs the deal completed leave once they have landed.
class DealManager : public pf::Component {
  public:
    static DealManager* Instance;
    ~DealManager() override {
        if (Instance == this) Instance = nullptr;
    }

    HintControl* hintManager = nullptr;
    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    UndoLog* undoManager = nullptr;
    float zSpace = 0.1f;
    float backNextDisNormal = 0.48f;
    float back_next_dis = 0.14f;

    void deal();
    void fadeCompletedDeal(int numb, bool b);
    void funcAfterOpen_deal(pf::Node* theGo);

    void awake() override { Instance = this; }

    // From a press that deals until its cards have turned up and been tested for runs.
    bool dealing() const { return dealing_; }
    // A deal that completed a run is on its way: the model has already taken the run off the
    // table, the cards still show it, so nothing may be played on the table until it leaves.
    bool landingRun() const { return dealing_ && completed_ != 0; }
    // The table the deal was going to is gone.
    void forget() {
        dealt_.fill(nullptr);
        dealing_ = false;
        completed_ = 0;
    }

  private:
    bool dealing_ = false;
    std::array<Poker*, 10> dealt_{};  // the cards of the deal on its way, by column
    unsigned completed_ = 0;          // the columns where the deal on its way completed a run
};

}  // namespace tf
