#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "state/game_services.h"

namespace pf {
class CanvasGroup;
class Node;
class ParticleSystem;
class Text;
}  // namespace pf

namespace tf {

class GameController;
class GameManager;
class PopupWindow;

// Celebrates the eighth completed run: fireworks at once, then, three seconds later, a panel
// with this game's score, moves and time beside the best of its level, which it updates. A
// game Watch It Win played in counts as played only: no win, no record, the streak ends, and
// the panel says so.
class WinWindow : public pf::Component {
  public:
    static WinWindow* instance;
    ~WinWindow() override {
        if (instance == this) instance = nullptr;
    }

    GameManager* gameManager = nullptr;
    GameServices services;
    pf::CanvasGroup* Popup = nullptr;
    pf::ParticleSystem* winVfx = nullptr;
    pf::Text* YourScore = nullptr;
    pf::Text* HighScore = nullptr;
    pf::Text* YourMoves = nullptr;
    pf::Text* BestMoves = nullptr;
    pf::Text* YourTime = nullptr;
    pf::Text* BestTime = nullptr;
    pf::Node* Window = nullptr;
    pf::Text* dealTxt = nullptr;  // the deal that was won, by number, to play again or share
    pf::Text* titleTxt = nullptr;
    // Why a win was not counted; hidden for the player's own.
    pf::Text* noteTxt = nullptr;
    // The panel's height without the note, which it grows to hold; 0 leaves it alone.
    float panelHeight = 0.f;
    std::string storePageUrl;              // opened by the rate button
    PopupWindow* newGameWindow = nullptr;  // opened by the new-game button

    void show();
    void footerBtn(const std::string& btn);
    void hideWindow();
    // Counts the game won in its level's statistics and marks it won (GameWin), once: when the
    // panel opens, or earlier when the app goes to the background or quits before it does.
    void recordWin();

    static constexpr const char* kWonTitle = "You Won!";
    static constexpr const char* kWatchedTitle = "Solved!";
    static constexpr float kNoteHeight = 70.f;
    static constexpr const char* kWatchedNote = "Won by Watch It Win \u2014 not counted";

    void awake() override { instance = this; }

  private:
    pf::Routine winRoutine();
    void showResults();
    GameController* table() const;

    bool watched_ = false;  // the win just recorded was Watch It Win's
};

}  // namespace tf
