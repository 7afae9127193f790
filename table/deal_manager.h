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

// Deals the stock: ten cards, one onto every column from left to right, face up; then every
// column is tested for a completed run.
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
    // The table the deal was going to is gone.
    void forget() {
        dealt_.fill(nullptr);
        dealing_ = false;
    }

  private:
    bool dealing_ = false;
    std::array<Poker*, 10> dealt_{};  // the cards of the deal on its way, by column
};

}  // namespace tf
