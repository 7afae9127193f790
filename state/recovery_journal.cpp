#include "state/recovery_journal.h"

#include <cstring>
#include <span>
#include <string_view>

#include "model/game_model.h"
#include "model/position.h"
#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/store/storage.h"
#include "platform/tween/tween_engine.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/game_save.h"
#include "table/undo_log.h"

namespace tf {

namespace {

// FNV-1a over bytes.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

RecoveryJournal::~RecoveryJournal() {
    if (writer_.joinable()) {
        flush();
        {
            // Under the lock: the writer sees the request either before it waits or by the wake.
            std::lock_guard lock(mutex_);
            writer_.request_stop();
        }
        wake_.notify_all();
    }
}

bool RecoveryJournal::adopt(const pf::Storage& storage) {
    std::optional<std::string> text = storage.readText(kFile);
    if (!text) return false;
    const std::optional<GameSave> game = GameSave::fromJson(*text);
    if (!game || !game->isConsistent()) {
        storage.moveAside(kFile, "damaged");
        return false;
    }
    // Removed only once the saved game holds it: a crash in between adopts it again.
    if (!storage.writeAtomic("Save.json", *text)) return false;
    storage.remove(kFile);
    return true;
}

void RecoveryJournal::awake() {
    if (const pf::Storage* st = ctx().storage) adopt(*st);
}

void RecoveryJournal::retire() {
    {
        std::unique_lock lock(mutex_);
        hasPending_ = false;
        done_.wait(lock, [this] { return !busy_; });
        error_ = 0;  // what failed to be kept is in Save.json now
    }
    if (const pf::Storage* st = ctx().storage) st->remove(kFile);
    onDisk_ = false;
    // The same game is not written again until it changes.
    if (gameController && gameManager && gameManager->gameToSave()) written_ = fingerprint();
}

bool RecoveryJournal::atRest() const {
    const GameController* gc = gameController;
    const GameFlags* gm = gameManager;
    if (gm->isDrag || gc->isRemoving || !gc->can_deal) return false;
    if (undoManager && undoManager->isUnDoing) return false;
    return !scene().motions().anyRunning();
}

// What the file would hold, in a number: the game model's table (cards, stock, runs), its
// undo history and its score and moves. Equal numbers mean there is nothing new to write.
uint64_t RecoveryJournal::fingerprint() const {
    const model::GameModel& game = gameController->game;
    const model::Position& p = game.position();
    uint64_t h = mix(1469598103934665603ull, &p, sizeof p);
    const std::span<const model::Move> played = game.played();
    const int counts[] = {static_cast<int>(played.size()), game.score(), game.moves(),
                          static_cast<int>(game.scoreHistory().size())};
    h = mix(h, counts, sizeof counts);
    if (!played.empty()) {
        // Field by field: the struct has padding.
        const model::Move& m = played.back();
        const int top[] = {
            static_cast<int>(m.kind), m.from, m.to, m.count, m.flipped, m.completed, m.uncovered};
        h = mix(h, top, sizeof top);
    }
    return h;
}

void RecoveryJournal::update() {
    if (!saveSystem || !ctx().storage || !gameController || !gameManager) return;
    if (!gameManager->gameToSave()) {
        // A won game is no game to come back to after a crash.
        if (onDisk_ && (gameManager->GameWin || gameController->gameWon())) retire();
        return;
    }
    if (!atRest()) {
        // The frame after the table comes to rest writes what changed: the loop must not sleep
        // through it. A card held in the hand waits for the pointer, which wakes the loop.
        if (!gameManager->isDrag) scene().requestFrameIn(0.0);
        return;
    }
    if (written_ != fingerprint()) record();
}

void RecoveryJournal::record() {
    if (!saveSystem || !ctx().storage || !gameController || !gameManager) return;
    written_ = fingerprint();
    // Turned into text on the writer's thread: the frame only copies the game, into lists that
    // go back and forth with the writer and keep their room.
    saveSystem->captureInto(spare_);
    if (!writer_.joinable()) {
        dir_ = ctx().storage->dataDir();
        writer_ = std::jthread([this](std::stop_token stop) { work(stop); });
    }
    {
        std::lock_guard lock(mutex_);
        std::swap(pending_, spare_);
        hasPending_ = true;
    }
    onDisk_ = true;
    wake_.notify_all();
}

void RecoveryJournal::work(std::stop_token stop) {
    // A store of its own: its failure status is this thread's.
    const pf::Storage storage(dir_);
    GameSave game;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return hasPending_ || stop.stop_requested(); });
        if (!hasPending_) return;  // stopped
        std::swap(game, pending_);
        hasPending_ = false;
        busy_ = true;
        lock.unlock();
        storage.writeAtomic(kFile, game.toJson());
        const int error = storage.lastWriteError();
        lock.lock();
        busy_ = false;
        ++writes_;
        error_ = error;
        done_.notify_all();
    }
}

void RecoveryJournal::flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

int RecoveryJournal::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

int RecoveryJournal::lastWriteError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace tf
