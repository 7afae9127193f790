#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class Node;
class Scene;
class Sprite;
}  // namespace pf

namespace tf {

class Poker;

// The pool of card objects. Cards are made in one batch when the scene starts and then lent
// out and given back, first in first out, so that deals, undos and hint copies make no scene
// objects while idle cards remain.
class GarbageManager : public pf::Component {
  public:
    static GarbageManager* THIS;
    ~GarbageManager() override {
        if (THIS == this) THIS = nullptr;
    }

    std::function<pf::Node&(pf::Scene&)> poker;  // the card template
    std::deque<Poker*> pokerAvaibleList;
    std::vector<Poker*> pokerInUseList;
    int pokersToPrewarm = 0;
    const pf::Sprite* currentCardBack = nullptr;

    Poker* GetCardToInstantiate(Poker* SourcePoker);
    void DestroyCard(Poker* destroyThisCard);
    void SetCardBack(const pf::Sprite* newCardBack);
    void SetCardData(Poker* SourcePoker, Poker* targetPoker);
    void ResetCardData(Poker* card);
    void Prewarm();

    // Cards made since the scene started (by the batch and on demand).
    int cardsMade() const { return made_; }

    void awake() override;
    void start() override;

  private:
    Poker* makeCard();

    bool listsCreated_ = false;
    int made_ = 0;
    pf::Vec3 templatePosition_{};
};

}  // namespace tf
