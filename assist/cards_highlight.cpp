#include "assist/cards_highlight.h"

#include "state/game_manager.h"

namespace tf {

CardsHighlight::CardsHighlight() : SwitchWindow("CardsHighlight", "CardsHighlightFt") {}

void CardsHighlight::apply(bool on) {
    if (gameManager) gameManager->cardsHightlight = on;
}

}  // namespace tf
