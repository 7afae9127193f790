/*
 * Binds a switch to its two preference keys and copies its state to the game manager, if set.
 */
#include "assist/cards_highlight.h"

#include "table/game_flags.h"
#include "table/pref_keys.h"

namespace tf {

CardsHighlight::CardsHighlight()
    : SwitchWindow(std::string(PrefKey::CardsHighlight), std::string(PrefKey::CardsHighlightFt)) {}

void CardsHighlight::apply(bool on) {
    if (gameManager) gameManager->cardsHightlight = on;
}

}  // namespace tf
