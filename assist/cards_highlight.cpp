#include "assist/cards_highlight.h"

#include "table/game_flags.h"

namespace tf {

CardsHighlight::CardsHighlight() : SwitchWindow("CardsHighlight", "CardsHighlightFt") {}

void CardsHighlight::apply(bool on) {
    if (gameManager) gameManager->cardsHightlight = on;
}

}  // namespace tf
