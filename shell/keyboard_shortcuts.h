#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace pf {
class Button;
class Node;
}  // namespace pf

namespace tf {

class AutoFinish;
class DealManager;
class GameController;
class GameManager;
class HintManager;
class NewGameWindow;
class TutorialManager;
class UndoManager;

// The desktop's shortcuts, in one place, each doing what its button (or the stock) does and
// under the same guards: no window up, nothing in the hand, the button awake. Enter in a window
// presses its main button. (The arrows and Enter on the table are the table's own keyboard
// play; F11 is the window's.)
class KeyboardShortcuts : public pf::Component {
  public:
    GameManager* gameManager = nullptr;
    GameController* gameController = nullptr;
    UndoManager* undoManager = nullptr;
    HintManager* hintManager = nullptr;
    DealManager* dealManager = nullptr;
    NewGameWindow* newGameWindow = nullptr;
    TutorialManager* tutorial = nullptr;
    AutoFinish* autoFinish = nullptr;

    // A window's main buttons, in order of preference: Enter presses the first one that the
    // pointer could press there now (the window is on top and the button shows).
    struct MainButtons {
        pf::Node* window = nullptr;
        std::vector<pf::Button*> buttons;
    };
    std::vector<MainButtons> mainButtons;
    // Keys that press a window's button of their own (the number pad's digits and erase), on
    // the same terms as Enter: only when the pointer could press that button now.
    struct TypedButton {
        pf::Key key;
        pf::Button* button = nullptr;
    };
    std::vector<TypedButton> typedButtons;

    // Every key the game answers, for the help page.
    struct Help {
        const char* keys;
        const char* action;
    };
    static const std::vector<Help>& help();

    void update() override;

  private:
    bool tableFree() const;
    bool dockAwake(int button) const;
    void pressMainButton();
    bool pressable(const pf::Button& b) const;
};

}  // namespace tf
