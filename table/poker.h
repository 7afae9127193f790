#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "table/del.h"

namespace pf {
class Node;
class Sprite;
class SpriteRenderer;
}  // namespace pf

namespace tf {

class GameController;

// One playing card: identity, where it lies, which face it shows, and the flip and fade that
// change it. Card objects belong to the pool for the whole run and are only lent out.
class Poker : public pf::Component {
  public:
    GameController* gameController = nullptr;
    pf::Node* Glow = nullptr;                   // hint highlight frame, inactive otherwise
    pf::SpriteRenderer* cardTexture = nullptr;  // face or back; on child 1 of the card node
    const pf::Sprite* Ts = nullptr;             // face in the current style
    const pf::Sprite* Cb = nullptr;             // back applied by the last closing flip
    const pf::Sprite* textureSprite = nullptr;  // what the flip chose for cardTexture
    std::string _type = "Spade";
    int num = 0;  // rank 1..13; 0 marks an idle pool card
    int g_index = 0;
    bool isDown = false;
    bool isCharacter = false;  // a table card (not a stock picture, not idle)
    int row = 0;               // column 0..9
    int column = 0;            // position in the column, 0 = deepest
    bool isOpen = false;       // changes only when a flip finishes
    Del funcAfterOpen;
    Del funcAfterClose;
    std::string scaleType;  // the face last requested: "open", "close" or empty

    float alpha() const { return _alpha; }
    void setAlpha(float value);

    void open(Del func);
    void close(Del func, float delay);
    void fadeOutAlphaAndDistroy(float delay, float time, bool addToKillList);
    // Stops the card's flip and fade; the pool calls it when the card comes back, so that an
    // animation of its last use cannot change it once it is lent again.
    void killTweens();
    // Whether a press can hit the card. Cards that have left the table (a completed run, the
    // pile's Kings) and hint copies are not there to be pressed.
    void setPickable(bool pickable);
    // The card's flight to its place in a column. One at a time: a flight that starts while
    // another is under way ends that one first, where it was going and with its callbacks, so
    // that two never pull the card at once (a card moved on before it lands).
    void fly(pf::Tween flight);
    void endFlight();

    void awake() override;

    static constexpr float kFlipHalf = 0.1f;

  private:
    void flip(float delay);

    float _alpha = 1.f;
    pf::Tween fade_;
    pf::Tween flight_;
    bool flipping_ = false;
    bool faceShown_ = false;  // what the running flip put on the card at its midpoint
};

}  // namespace tf
