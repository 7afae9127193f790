/*
 * Polls the keyboard in update() and does what the matching button would do. While a window is up,
 * Enter and the typed keys click buttons, but only those a raycast finds uncovered. The table's
 * own keys come last and need tableFree(); undo, redo and hint also need their dock button awake.
 */
#include "shell/keyboard_shortcuts.h"

#include "assist/auto_finish.h"
#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "shell/new_game_window.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/sound_manager.h"

namespace tf {

namespace {
// The dock's buttons in its list order.
constexpr int kHintButton = 1;
constexpr int kUndoButton = 4;
constexpr int kRedoButton = 5;
}  // namespace

const std::vector<KeyboardShortcuts::Help>& KeyboardShortcuts::help() {
    // Built on the first call and shared after that. update() does not read these rows, so a key
    // changed there has to be changed here by hand.
    static const std::vector<Help> rows = {
        {"Ctrl+Z", "Undo"},
        {"Ctrl+Y, Ctrl+Shift+Z", "Redo"},
        {"H", "Hint"},
        {"D, Space", "Deal"},
        {"A", "Play the rest out"},
        {"N, F2", "New game"},
        {"F1", "How to play"},
        {"Arrows", "Move the focus"},
        {"Enter", "Pick up, put down"},
        {"Escape", "Back"},
        {"F11", "Full screen"},
        {"O", "Screenshot"},
        {"M", "Sound on or off"},
        {"0-9, Backspace", "Type a deal number"},
    };
    return rows;
}

bool KeyboardShortcuts::tableFree() const {
    const GameManager* gm = gameManager;
    return gm && !gm->windIsActive() && !gm->GamePaused && !gm->isDrag;
}

// Uses gameManager without a test: update() gets here only after tableFree() has found it set. A
// button number past the end of the dock, or an empty slot, counts as asleep.
bool KeyboardShortcuts::dockAwake(int button) const {
    const auto& dock = gameManager->dockBtn;
    return button < static_cast<int>(dock.size()) && dock[size_t(button)] &&
           dock[size_t(button)]->interactable();
}

// On top and awake: the pointer over its middle would reach it and press it.
bool KeyboardShortcuts::pressable(const pf::Button& b) const {
    if (!b.node().activeInHierarchy() || !b.isInteractableNow()) return false;
    const pf::EventSystem* es = pf::EventSystem::current(scene());
    const pf::Graphic* hit = es ? es->raycast(b.node().worldRect().center()) : nullptr;
    // The ray may hit a child of the button, such as its caption, so the walk climbs the parents
    // until it meets the button. Something lying over the button gives a hit whose parents do not
    // lead there, and the press is refused.
    for (const pf::Node* n = hit ? &hit->node() : nullptr; n; n = n->parent()) {
        if (n == &b.node()) return true;
    }
    return false;
}

void KeyboardShortcuts::pressMainButton() {
    for (const MainButtons& m : mainButtons) {
        // An open window with no pressable button does not end the search; the next one in the
        // list gets its turn. The first click does end it, so one Enter presses one button.
        if (!m.window || !m.window->activeInHierarchy()) continue;
        for (pf::Button* b : m.buttons) {
            if (b && pressable(*b)) {
                b->click();
                return;
            }
        }
    }
}

void KeyboardShortcuts::update() {
    const pf::Input& in = ctx().input;
    const bool ctrl = in.getKey(pf::Key::Ctrl), shift = in.getKey(pf::Key::Shift);
    if (in.getKeyDown(pf::Key::Enter) && gameManager && gameManager->windIsActive()) {
        pressMainButton();
        // Enter uses up the frame even when no button could be pressed, so no other shortcut runs
        // beside it.
        return;
    }
    // Only a frame with a key down asks which windows are open.
    if (!typedButtons.empty() && in.anyKeyDown() && gameManager && gameManager->windIsActive()) {
        for (const TypedButton& t : typedButtons) {
            // The raycast comes last in the test, so it runs just for a key that went down. It is
            // asked afresh for each key, as an earlier click in this loop may have changed what is
            // on top.
            if (t.button && in.getKeyDown(t.key) && pressable(*t.button)) t.button->click();
        }
    }
    if (!ctrl && in.getKeyDown(pf::Key::M) && SoundManager::instance)
        SoundManager::instance->setMuted(!SoundManager::instance->muted());
    // Nothing else without a key of ours: the common frame stops here.
    const bool z = in.getKeyDown(pf::Key::Z), y = in.getKeyDown(pf::Key::Y);
    const bool hint = !ctrl && in.getKeyDown(pf::Key::H);
    const bool deal = !ctrl && (in.getKeyDown(pf::Key::D) || in.getKeyDown(pf::Key::Space));
    const bool newGame = !ctrl && (in.getKeyDown(pf::Key::N) || in.getKeyDown(pf::Key::F2));
    const bool howTo = in.getKeyDown(pf::Key::F1);
    const bool finish = !ctrl && in.getKeyDown(pf::Key::A);
    if (!(z || y || hint || deal || newGame || howTo || finish) || !tableFree()) return;
    GameController* gc = gameController;
    // Redo is tested before undo because Ctrl+Shift+Z also satisfies ctrl && z and would otherwise
    // undo. Z or Y without Ctrl gets this far too, but matches neither branch.
    if (ctrl && ((z && shift) || y)) {
        if (undoManager && dockAwake(kRedoButton)) undoManager->redo();
    } else if (ctrl && z) {
        if (undoManager && dockAwake(kUndoButton)) undoManager->undo();
    } else if (hint) {
        if (hintManager && dockAwake(kHintButton)) hintManager->GetHint();
    } else if (deal) {
        // As a press on the stock: not while a run leaves, an undo flies or the game is won.
        const bool busy =
            !gc || gc->isRemoving || gc->gameWon() || (undoManager && undoManager->isUnDoing);
        if (!busy && dealManager) dealManager->deal();
    } else if (newGame) {
        if (newGameWindow) newGameWindow->show();
    } else if (howTo) {
        if (tutorial) tutorial->show();
    } else if (finish) {
        if (autoFinish) autoFinish->finish();
    }
}

}  // namespace tf
