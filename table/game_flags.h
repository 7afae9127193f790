#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace pf {
class CanvasGroup;
class Node;
}  // namespace pf

namespace tf {

class GameController;
struct GameSave;

// The running game's state as the table and everything above it share it: the game flags,
// score and moves with their histories, and the dock. The game manager above fills in the
// operations (labels, the clock, the dock's slide, the notification bar).
class GameFlags : public pf::Component {
  public:
    GameController* gameController = nullptr;
    bool isDrag = false;
    bool GameStarted = false;
    bool TimerStart = false;
    bool firstMove = false;
    bool GameWin = false;
    bool MixedSuit = false;
    bool GamePaused = false;
    bool cardsHightlight = false;
    bool hintAnimation = false;
    bool canEscape = false;
    bool DockVis = false;
    int startScore = 500;
    int currentScore = 0;
    int currentMoves = 0;
    std::vector<int> Scorelist;
    std::vector<int> Moveslist;
    pf::Node* Dock = nullptr;
    std::vector<pf::Node*> DockIcons;
    std::vector<pf::CanvasGroup*> dockBtn;
    pf::Tween newGameIconTween;
    bool notbarActive = false;

    virtual void setDockVisible(bool vis) = 0;
    virtual bool windIsActive() const = 0;
    virtual void setInfoView() = 0;
    // Ends the New Game icon's pulse (a game has been started).
    virtual void destroyIconTween() = 0;
    // Score and moves: a game starts, a move was counted, the labels follow.
    virtual void setGame() = 0;
    virtual void SetScorenMoves() = 0;
    virtual void setSM() = 0;
    // The notification bar: fades in with `text`, stays 2 s (real time, as a delayed action
    // of `owner`), fades out.
    // Shows `text` in the bar under the top bar for `seconds`, then fades it out.
    virtual void ShowNotification(pf::Component* owner, const std::string& text,
                                  float seconds = 2.f) = 0;

    // Score, moves and their histories become the game model's; `move` says a move was just
    // counted (the labels follow, and the first move of a game starts it), else the labels
    // only follow.
    void followScore(bool move);

    // The score's part of the saved game: the histories; restoring starts a game with them.
    void saveTo(GameSave& s) const;
    void restoreFrom(const GameSave& s);

    // The eighth run is on its way or in, and the win window has not yet opened.
    bool winPending() const;
    // Going to the background or quitting now writes the game: a started game, not won.
    bool gameToSave() const;
};

}  // namespace tf
