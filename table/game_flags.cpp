#include "table/game_flags.h"

#include "table/game_controller.h"

namespace tf {

bool GameFlags::winPending() const {
    return gameController && gameController->gameWon() && !GameWin;
}

bool GameFlags::gameToSave() const {
    return GameStarted && !GameWin && !(gameController && gameController->gameWon());
}

}  // namespace tf
