#pragma once

#include "platform/core/component.h"

namespace pf {
class CanvasGroup;
}

namespace tf {

class GameManager;
class HintManager;

// The quit confirmation, opened by the back key on the table; the one place that shows the
// advertising banner. It has no back-key test of its own: the player answers with a button.
class EscapeWindow : public pf::Component {
public:
    HintManager* hintManager = nullptr;
    GameManager* gameManager = nullptr;
    pf::CanvasGroup* Popup = nullptr;

    void show();
    void hide(bool Quit);
};

}  // namespace tf
