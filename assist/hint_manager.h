#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class GameManager;
class Poker;
class UndoManager;

// The hint display's state that the rest of the table stops and reads. Every action on the
// table stops a hint on show.
class HintManager : public pf::Component {
  public:
    static HintManager* instance;

    GameController* gameController = nullptr;
    GameManager* gameManager = nullptr;
    UndoManager* undoManager = nullptr;
    std::vector<pf::Tween> tweensToKillArr;
    std::vector<Poker*> allHintCardCopyArray;
    bool canShowHint = false;
    bool isHintting = false;
    pf::Node* hint_mc = nullptr;
    float zSpace = 0.1f;
    float backNextDisNormal = 0.48f;

    void stopHintAction();

    void awake() override;
    void start() override;
};

}  // namespace tf
