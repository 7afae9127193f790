#include "table/game_flags.h"

#include "table/game_controller.h"
#include "table/game_save.h"

namespace tf {

namespace {

// Grows as the model's history grows, so that a step costs no new block of its own.
void follow(std::vector<int>& mine, const std::vector<int>& model) {
    if (mine.size() > model.size()) mine.resize(model.size());
    for (size_t i = 0; i < model.size(); ++i) {
        if (i < mine.size()) {
            mine[i] = model[i];
        } else {
            mine.push_back(model[i]);
        }
    }
}

}  // namespace

void GameFlags::followScore(bool move) {
    if (!gameController) return;
    const model::GameModel& game = gameController->game;
    currentScore = game.score();
    currentMoves = game.moves();
    follow(Scorelist, game.scoreHistory());
    follow(Moveslist, game.moveHistory());
    if (move) {
        SetScorenMoves();
    } else {
        setSM();
    }
}

void GameFlags::saveTo(GameSave& s) const {
    if (!gameController) return;
    s.Scorelist = gameController->game.scoreHistory();
    s.Moveslist = gameController->game.moveHistory();
}

void GameFlags::restoreFrom(const GameSave&) {
    // The table has resumed the game model with the file's histories.
    setGame();
}

bool GameFlags::winPending() const {
    return gameController && gameController->gameWon() && !GameWin;
}

bool GameFlags::gameToSave() const {
    return GameStarted && !GameWin && !(gameController && gameController->gameWon());
}

}  // namespace tf
