/*
 * Copies the score and move histories to and from a saved game, and tells whether a win is pending
 * or a game is there to be saved.
 */
#include "table/game_flags.h"

#include "table/game_controller.h"
#include "table/game_save.h"

namespace tf {

void GameFlags::saveTo(GameSave& s) const {
    s.Scorelist = Scorelist;
    s.Moveslist = Moveslist;
}

void GameFlags::restoreFrom(const GameSave& s) {
    // Starts a game first; the loaded histories go in afterwards, so that its starting values do
    // not replace them.
    setGame();
    Scorelist = s.Scorelist;
    Moveslist = s.Moveslist;
    if (!Scorelist.empty()) currentScore = Scorelist.back();
    if (!Moveslist.empty()) currentMoves = Moveslist.back();
    setSM();
}

bool GameFlags::winPending() const {
    return gameController && gameController->gameWon() && !GameWin;
}

bool GameFlags::gameToSave() const {
    return GameStarted && !GameWin && !(gameController && gameController->gameWon());
}

}  // namespace tf
