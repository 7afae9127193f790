#pragma once

#include "platform/core/component.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class GameFlags;
class HintControl;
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
};

}  // namespace tf
