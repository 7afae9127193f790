#include "state/save_system.h"

#include <cerrno>

#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "platform/tween/tween_engine.h"
#include "state/game_manager.h"
#include "state/recovery_journal.h"
#include "state/saved_deal_number.h"
#include "table/deal_deck.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/poker.h"
#include "table/pref_keys.h"

namespace tf {

SaveSystem* SaveSystem::Instance = nullptr;

std::string SaveSystem::savePath() const {
    const pf::Storage* st = ctx().storage;
    return st ? st->persistentDataPath() + "/Save.json" : std::string();
}

GameSave SaveSystem::capture() const {
    GameSave s;
    captureInto(s);
    return s;
}

void SaveSystem::captureInto(GameSave& s) const {
    gameController->saveTo(s);
    if (gameManager) gameManager->saveTo(s);
    s.Ypos = Ypos;
    if (undoManager) undoManager->saveTo(s);
    s.GamesIsSaved = true;
}

void SaveSystem::settleTable() {
    // Cards that are flying back by an undo belong to no column, and cards still being dealt
    // have not turned over yet: finish those animations first so that the file is whole.
    GameController* gc = gameController;
    // Cards in the hand are written where they lie in their column, not where they hang.
    gc->dropHeldCards();
    for (int i = 0; i < 20; ++i) {
        const bool undoing = undoManager && undoManager->isUnDoing;
        if (!undoing && !gc->isRemoving && gc->can_deal) break;
        scene().motions().update(1.f);
    }
}

void SaveSystem::save() {
    if (!gameController || !ctx().storage) return;
    // A won game is no game to resume: the file saved before the win stays the one offered.
    if (gameController->gameWon()) return;
    settleTable();
    const bool written = ctx().storage->writeAtomic(savePath(), capture().toJson());
    saveError_ = ctx().storage->lastWriteError();
    ++saves_;
    journalWritesAtSave_ = journal ? journal->writes() : 0;
    if (written && journal) journal->retire();
    if (written) recordDealNumber();
}

std::optional<GameSave> SaveSystem::readSave() const {
    const pf::Storage* st = ctx().storage;
    if (!st) return std::nullopt;
    std::optional<std::string> text = st->readText(savePath());
    if (!text) return std::nullopt;
    std::optional<GameSave> s = GameSave::fromJson(*text);
    if (!s) return std::nullopt;
    if (s->isConsistent()) return s;
    // Only a file refused as it stands is read the other way: every other loads as before.
    if (s->closeTurningCards() && s->isConsistent()) return s;
    return std::nullopt;
}

int SaveSystem::gameWriteError() const {
    // Whichever of the two files was written last tells how the game's writes go now.
    if (journal && journal->writes() > journalWritesAtSave_) return journal->lastWriteError();
    return saveError_;
}

int SaveSystem::writeError() const {
    if (const int error = gameWriteError()) return error;
    const pf::Prefs* prefs = ctx().prefs;
    return prefs && prefs->writeFailing() ? prefs->lastWriteError() : 0;
}

std::string SaveSystem::troubleText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "The disk is full: this game cannot be saved";
        case EROFS:
        case EACCES:
        case EPERM:
            return "The game's folder is read-only: nothing can be saved";
        default:
            return "The game's folder cannot be written: nothing can be saved";
    }
}

std::vector<int64_t> SaveSystem::recordedDealNumbers() const {
    const pf::Storage* st = ctx().storage;
    const std::optional<std::string> text =
        st ? st->readText(st->persistentDataPath() + SavedDealNumber::kFile) : std::nullopt;
    return text ? SavedDealNumber::fromJson(*text) : std::vector<int64_t>{};
}

void SaveSystem::recordDealNumber() {
    const int64_t number = gameController ? gameController->deckNumber : 0;
    if (number == 0 || recorded_ == number || !ctx().storage) return;
    recorded_ = number;
    const pf::Storage& st = *ctx().storage;
    st.writeAtomic(
        st.persistentDataPath() + SavedDealNumber::kFile,
        SavedDealNumber::toJson(SavedDealNumber::withFirst(number, recordedDealNumbers())));
}

void SaveSystem::update() {
    // A numbered game is recorded once it has started, when nothing moves: whichever file
    // brings it back (this one's, or the journal a crash leaves) finds its number.
    if (gameManager && gameManager->GameStarted && gameController &&
        gameController->deckNumber != recorded_)
        recordDealNumber();
    // The game's files go through again: the preferences need not wait out their delay. Only
    // a write that ended says so, and the count is read before the error: read after, a
    // journal write ending in between would pass for one that went through.
    pf::Prefs* prefs = ctx().prefs;
    const int writes = saves_ + (journal ? journal->writes() : 0);
    if (prefs && prefs->writeFailing() && writes > 0 && gameWriteError() == 0) {
        if (writes != prefsRetriedAt_) {
            prefsRetriedAt_ = writes;
            prefs->flush();
        }
    }
    // Told once, over the table, when the bar is free.
    if (told_ || !gameManager || !gameManager->GameStarted || gameManager->notbarActive) return;
    if (const int error = writeError()) {
        told_ = true;
        gameManager->ShowNotification(this, troubleText(error), 5.f);
    }
}

bool SaveSystem::canLoadGame() const {
    return readSave().has_value();
}

void SaveSystem::loadSavedGame() {
    GameController* gc = gameController;
    std::optional<GameSave> saved = readSave();
    if (!saved) {
        // The resume button has marked the table as loaded; a fresh deal must turn up its own
        // cards, not only those a file said were open.
        gc->saveGame = false;
        gc->createNewGame(false);
        return;
    }
    const GameSave& s = *saved;
    gc->stopAllRoutines();  // as a new deal does: no arm of an earlier opening
    gc->clearGame();
    gc->restoreFrom(s, z_space);
    // The heights in the file belong to the card size of the window it was written in.
    Ypos.clear();
    for (size_t i = 0; i < s.Ypos.size(); ++i) Ypos.push_back(pileHeight(static_cast<int>(i)));
    for (const int64_t number : recordedDealNumbers()) {
        if (!DealDeck::isDeal(gc->cardsInfo, number)) continue;
        gc->deckNumber = number;
        break;
    }
    if (gc->deckNumber != 0)
        DealDeck::gradeAhead(gc->deckNumber, DealDeck::levelOf(gc->cardsInfo),
                             gc->game.mixedSuit());
    if (gameManager) gameManager->restoreFrom(s);
    if (undoManager) undoManager->restoreFrom(s);
    // After the markers: the pile's pictures show their suits.
    createCompletedRow(s.CompletedCount);
}

void SaveSystem::placeCompletedPicture(int i) {
    pf::Node* obj = completedPokerList[size_t(i)];
    GameController* gc = gameController;
    if (pf::Node* row = obj->parent(); row && gc->completeGlow) {
        row->setLocalPosition(gc->completeGlow->localPosition());
    }
    // A run that was still flying when the game was written has no height yet: it lies where
    // every run of that rank in the pile lies.
    const float h = i < static_cast<int>(Ypos.size()) ? Ypos[size_t(i)] : pileHeight(i);
    obj->setLocalPosition({0.f, 0.f, 0.f});
    obj->setLocalPosition({0.f, h, 0.f});
    obj->setLocalScale(pf::Vec3::all(gc->card_scale));
    if (auto* r = obj->get<pf::SpriteRenderer>()) {
        const std::string suit =
            undoManager && i < static_cast<int>(undoManager->completeBigK_array.size())
                ? undoManager->completeBigK_array[size_t(i)]->_type
                : std::string(kSpade);
        r->setSprite(gc->GetCardTexture(suit, 13));
        r->setSortingOrder(4000 + 100 * (i + 1) + 99);
    }
}

void SaveSystem::createCompletedRow(int value) {
    for (int i = 0; i < value && i < static_cast<int>(completedPokerList.size()); ++i) {
        completedPokerList[size_t(i)]->setActive(true);
        placeCompletedPicture(i);
    }
}

float SaveSystem::pileHeight(int i) const {
    return -GameController::back_next_dis_normal * 0.5f * static_cast<float>(i) *
           gameController->card_scale;
}

void SaveSystem::placeCompletedRow(float scaleBefore) {
    const float k = scaleBefore > 0.f ? gameController->card_scale / scaleBefore : 1.f;
    for (float& y : Ypos) y *= k;
    for (int i = 0; i < static_cast<int>(completedPokerList.size()); ++i) {
        if (completedPokerList[size_t(i)]->activeSelf()) placeCompletedPicture(i);
    }
}

void SaveSystem::clearCompletedPile() {
    for (pf::Node* n : completedPokerList) {
        if (n) n->setActive(false);
    }
    Ypos.clear();
}

void SaveSystem::UpdateCompleteRow(int value) {
    // A run taken back out of the pile takes its height with it, so a resumed pile is the
    // live one.
    if (value >= 0 && static_cast<int>(Ypos.size()) > value) Ypos.resize(size_t(value));
    for (int i = 0; i < static_cast<int>(completedPokerList.size()); ++i) {
        const bool on = i < value;
        completedPokerList[size_t(i)]->setActive(on);
        if (on) placeCompletedPicture(i);
    }
}

void SaveSystem::onApplicationPause(bool paused) {
    if (!gameManager) return;
    if (paused && gameManager->gameToSave()) save();
    if (gameManager->GameWin || gameManager->winPending())
        PlayerPrefs(ctx()).SetInt(PrefKey::GamesIsSaved, 0);
}

void SaveSystem::onApplicationQuit() {
    if (!gameManager) return;
    if (gameManager->gameToSave()) save();
    if (gameManager->GameWin || gameManager->winPending())
        PlayerPrefs(ctx()).SetInt(PrefKey::GamesIsSaved, 0);
}

}  // namespace tf
