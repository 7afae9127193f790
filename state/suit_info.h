#pragma once

namespace pf {
class Text;
}

namespace tf {

// One row of the statistics window: the six figures of one suit level.
struct SuitInfo {
    pf::Text* GamesPlayed = nullptr;
    pf::Text* GamesWon = nullptr;
    pf::Text* GamesLost = nullptr;
    pf::Text* HighScore = nullptr;
    pf::Text* BestMoves = nullptr;
    pf::Text* BestTime = nullptr;
};

}  // namespace tf
