#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "table/game_save.h"

namespace pf {
class Node;
}

namespace tf {

class DealManager;
class GameController;
class GameManager;
class HintManager;
class Poker;
class RecoveryJournal;
class UndoManager;

// Writes the game in progress to Save.json when the app goes to the background or quits, and
// rebuilds it from there. Also owns the completed-pile pictures shown after a load.
class SaveSystem : public pf::Component {
  public:
    static SaveSystem* Instance;
    ~SaveSystem() override {
        if (Instance == this) Instance = nullptr;
    }

    GameController* gameController = nullptr;
    GameManager* gameManager = nullptr;
    DealManager* dealManager = nullptr;
    HintManager* hintManager = nullptr;
    UndoManager* undoManager = nullptr;
    // Dropped once Save.json holds the live game.
    RecoveryJournal* journal = nullptr;
    std::vector<pf::Node*> completedPokerList;
    std::vector<float> Ypos;
    float z_space = 0.1f;

    void save();
    bool canLoadGame() const;
    void loadSavedGame();
    void createCompletedRow(int value);
    void UpdateCompleteRow(int value);
    // The pictures shown lie at their places again (the table's layout changed): their heights
    // are in card sizes of `scaleBefore`.
    void placeCompletedRow(float scaleBefore);
    // The table was cleared: no picture shows, and the heights to come are the next game's.
    void clearCompletedPile();

    // The file's path: the data directory followed by "/Save.json".
    std::string savePath() const;
    // The saved game when the file exists and holds a consistent one.
    std::optional<GameSave> readSave() const;
    GameSave capture() const;
    // The same into a game kept between calls: its lists keep their room, so that once they
    // have grown a capture allocates nothing.
    void captureInto(GameSave& s) const;

    // The errno of the game's files failing to be written (the saved game, the journal kept
    // after every move, the preferences), 0 while they go through.
    int writeError() const;
    // What the player is told of it, once.
    static std::string troubleText(int error);

    void awake() override { Instance = this; }
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    void settleTable();
    // The deal numbers kept beside the saved game, and the one recorded last.
    std::vector<int64_t> recordedDealNumbers() const;
    void recordDealNumber();
    int64_t recorded_ = 0;
    // The errno of the last write of Save.json or of the journal, whichever came last.
    int gameWriteError() const;
    int saveError_ = 0;
    int saves_ = 0;                // writes of Save.json tried
    int journalWritesAtSave_ = 0;  // the journal's writes when Save.json was last written
    int prefsRetriedAt_ = -1;      // saves and journal writes when the preferences were last
                                   // retried at once
    bool told_ = false;
    void placeCompletedPicture(int i);
    // Where the i-th completed run lies in the pile, below the first, at this card size.
    float pileHeight(int i) const;
};

}  // namespace tf
