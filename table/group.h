#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "table/del.h"

namespace pf {
class Node;
}

namespace tf {

class GameController;
class GameFlags;
class Poker;

// One of the ten columns: the order of its cards, their layout (short steps below face-down
// cards, long ones below face-up cards, squeezed when the column would run off the screen),
// the movable-run questions, the draw order, the greying of cards that cannot move, and the
// removal of a completed King-to-Ace run.
class Group : public pf::Component {
  public:
    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    std::vector<Poker*> pokerArr;  // index 0 = deepest, last = exposed
    pf::Node* empty_glow = nullptr;
    pf::Vec3 stayPos{};
    bool isSmall = false;
    int row = 0;
    float Zspace = 0.1f;
    float backNextDis = 0.14f;
    float backNextDisNormal = 0.48f;
    std::vector<std::string> suitsArr;
    Del funcAfterTryRemove;
    int comp_depth = 4000;
    pf::Color cl = pf::Color::bytes(170, 170, 170, 255);

    void addPoker(Poker* go);
    void addPokers(const std::vector<Poker*>& pokerList);
    // Every card to its slot.
    void restore();
    void resizePokers();
    // Where the card at `index` lies in the column's layout (local to the column), from the
    // faces of the cards below it and how many there are: never from where a card is drawn
    // while it flies.
    pf::Vec3 slot(int index) const;
    // The face a card lies with in the layout: a card turning over, the one it turns to.
    static bool showsFace(const Poker* p);
    void stayOriPos();
    void goNextHighestDepth();
    bool isDragAbleAtIndex(int startIndex) const;
    std::vector<Poker*> getMoveCardsArray(int startIndex) const;
    int getLastMoveAbleIndex() const;
    std::vector<Poker*> getLastMoveAbleArray() const;
    Poker* getLastPoker() const;
    void removeLastPoker();
    std::vector<Poker*> GetAllOpenCardsCards() const;
    void OpenCardsAfterLoad();
    // The game model said the column's last thirteen cards completed a run: they fly to the
    // pile (1), or nothing happens when the column holds fewer (0).
    int tryRemoveCompletedCards(Del func);
    void comp(int num, Poker* g);

    void start() override;
    void update() override;

  private:
    float cardScale() const;
    std::array<int, 13> leavingIds_{};  // deck indices of the run in flight, Ace first
};

}  // namespace tf
