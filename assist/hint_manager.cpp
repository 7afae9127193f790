#include "assist/hint_manager.h"

#include <algorithm>

#include "platform/core/node.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/poker.h"

namespace tf {

HintManager* HintManager::instance = nullptr;

void HintManager::awake() {
    instance = this;
}

void HintManager::start() {
    if (hint_mc && gameController) hint_mc->setParent(&gameController->node(), true);
}

void HintManager::stopHintAction() {
    canShowHint = false;
    while (!tweensToKillArr.empty()) {
        pf::Tween t = tweensToKillArr.front();
        t.pause();
        t.kill();
        tweensToKillArr.erase(tweensToKillArr.begin());
        isHintting = false;
    }
    while (!allHintCardCopyArray.empty()) {
        Poker* p = allHintCardCopyArray.front();
        GarbageManager* pool = GarbageManager::THIS;
        if (pool && std::find(pool->pokerInUseList.begin(), pool->pokerInUseList.end(), p) !=
                        pool->pokerInUseList.end()) {
            pool->DestroyCard(p);
        }
        allHintCardCopyArray.erase(allHintCardCopyArray.begin());
    }
}

}  // namespace tf
