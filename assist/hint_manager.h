#pragma once

#include <functional>
#include <vector>

#include "assist/hint.h"
#include "model/hint_search.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "table/hint_control.h"

namespace pf {
class Material;
class Node;
class SpriteRenderer;
}  // namespace pf

namespace tf {

class GameController;
class GameFlags;
class Poker;
class UndoManager;

// Hints: the search for every move of a whole movable run onto a card one rank higher, and
// their display one after another, as glowing copies that fly onto the target (hint animation
// on) or as a light-up of the cards (off). With nothing to move it points at an empty column,
// at the stock, or opens the no-more-moves window. Every action on the table stops a hint on
// show.
class HintManager : public HintControl {
  public:
    static HintManager* instance;
    ~HintManager() override {
        if (instance == this) instance = nullptr;
    }

    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    UndoManager* undoManager = nullptr;
    std::vector<hint> hintArr;
    int currentHintIndex = -1;
    int hintLength = 0;
    float hintDistance = 0.f;  // seconds of the current flight
    std::vector<Poker*> allHintCardCopyArray;
    bool canShowHint = false;
    bool pokerGlow = false;
    pf::Node* hint_mc = nullptr;  // carries the flying copies
    float zSpace = 0.1f;
    float backNextDisNormal = 0.48f;
    pf::Node* delay_mc = nullptr;                     // its tween times the pause after each hint
    pf::SpriteRenderer* pokerGlowRenderer = nullptr;  // the stock glow on show

    // Opens the no-more-moves window (the scene wires it).
    std::function<void()> showNoMoreMoves;

    // The hint button.
    void GetHint();
    void start_show_hint();
    void stopHintAction() override;

    // The button's search: every hint into hintArr, which keeps its room from one request to
    // the next (nothing is allocated after the first).
    void searchHints() { listHints(hintArr); }

    // Shows one given move as a hint is shown (the hint animation's style): the last `count`
    // cards of column `from` onto column `to`; false when the table does not hold it.
    bool showMove(int from, int count, int to);
    // Points at the stock as a hint does when the next move is a deal.
    void showDeal();

    // The searches; they only read the table (through the model).
    std::vector<hint> getHintArray() const;
    bool checkForEmptyGroups() const;
    std::vector<Poker*> biggestMoveAbleArray() const;
    pf::SpriteRenderer* emptyGroup() const;
    bool pokerDeall() const;

    // Seconds a flight over `distance` table units takes.
    static float flightTime(float distance);

    static constexpr const char* kAskForMoreCards = "Ask For More Cards";

    void awake() override;

  private:
    void listHints(std::vector<hint>& out) const;
    mutable model::HintList found_;
    void showFlight(const hint& h);
    void showPulse(const hint& h);
    void suggestWithoutHint();
    void suggestStock();
    // "_NegativeFade" to 1 and back to 0.
    pf::Tween lightUp(pf::Material& m, float up, float down);
    void hint1StepCompleted();
    void delayComp();
};

}  // namespace tf
