/*
 * Sets up how this pop-up behaves and routes its two buttons, each of which calls its target first
 * and then closes the pop-up.
 */
#include "state/no_more_moves_canvas.h"

#include "assist/popup_window.h"
#include "assist/undo_manager.h"

namespace tf {

NoMoreMovesCanvas* NoMoreMovesCanvas::instance = nullptr;

NoMoreMovesCanvas::NoMoreMovesCanvas()
    : PopupWindow({.slide = false,
                   .dragGuard = false,
                   .topMost = false,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = true}) {}

// A null target skips the action but the pop-up still closes; an unknown name does nothing and
// leaves it open.
void NoMoreMovesCanvas::windowBtn(const std::string& btn) {
    if (btn == "NewGameBtn") {
        if (newGameWindow) newGameWindow->show();
        hide();
    } else if (btn == "UndoLastMove") {
        if (undoManager) undoManager->undo();
        hide();
    }
}

}  // namespace tf
