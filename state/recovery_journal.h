#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/std_compat.h"
#include "table/game_save.h"

namespace pf {
class Storage;
}

namespace tf {

class GameController;
class GameFlags;
class SaveSystem;
class UndoLog;

// The game in progress kept beside Save.json after every move, deal and undo, so that it
// outlives a crash or a power cut with at most its last action lost. Save.json is still the
// file written when the app goes to the background or quits; this one follows play in the
// saved game's own format, written whole and atomically on a thread of its own once the table
// is at rest: no torn file and no stalled frame can come of it. A clean save removes it, so
// finding it at start means the app did not leave cleanly, and it becomes the saved game.
class RecoveryJournal : public pf::Component {
  public:
    static constexpr const char* kFile = "Recovery.json";

    // Makes a journal left by a crash the saved game (a damaged one is moved aside). True when
    // one was taken.
    static bool adopt(const pf::Storage& storage);

    GameController* gameController = nullptr;
    GameFlags* gameManager = nullptr;
    UndoLog* undoManager = nullptr;
    SaveSystem* saveSystem = nullptr;

    ~RecoveryJournal() override;

    // Writes made so far, and the errno of the last one (0 when it went through).
    int writes() const;
    int lastWriteError() const;
    // Hands the table as it is to the writer (what a frame at rest does once the game has
    // changed).
    void record();
    // Waits until the last game handed to the writer is on disk (tests, quitting).
    void flush();
    // The game on disk in Save.json is the live one: the journal is dropped, with any write
    // still on its way.
    void retire();

    void awake() override;
    void update() override;
    void onApplicationQuit() override { flush(); }

  private:
    bool atRest() const;
    uint64_t fingerprint() const;
    void work(std::stop_token stop);

    std::optional<uint64_t> written_;  // fingerprint of the game last handed to the writer
    std::filesystem::path dir_;
    bool onDisk_ = false;  // a journal was handed to the writer since the last retire()

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    GameSave pending_;
    GameSave spare_;  // the frame's side of the exchange: captured into, then swapped
    bool hasPending_ = false;
    bool busy_ = false;
    int writes_ = 0;
    int error_ = 0;
    std::jthread writer_;
};

}  // namespace tf
