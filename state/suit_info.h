#pragma once

namespace pf {
class Text;
}

namespace tf {

// One row of the statistics window: the six figures of one suit level, then the share of games
// won and the runs of wins.
struct SuitInfo {
    pf::Text* GamesPlayed = nullptr;
    pf::Text* GamesWon = nullptr;
    pf::Text* GamesLost = nullptr;
    pf::Text* HighScore = nullptr;
    pf::Text* BestMoves = nullptr;
    pf::Text* BestTime = nullptr;
    pf::Text* WinRate = nullptr;
    pf::Text* Streak = nullptr;
};

}  // namespace tf
