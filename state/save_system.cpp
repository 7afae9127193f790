#include "state/save_system.h"

#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/storage.h"
#include "platform/tween/tween_engine.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/poker.h"

namespace tf {

SaveSystem* SaveSystem::Instance = nullptr;

namespace {
SavingPoker fromPoker(const Poker& p) {
    SavingPoker s;
    s.cardRow = p.row;
    s.cardColumn = p.column;
    s.cardName = p.node().name();
    s.cardType = p._type;
    s.cardNumb = p.num;
    s.gIndex = p.g_index;
    s.isDown = p.isDown;
    s.isCharacter = p.isCharacter;
    s.isOpen = p.isOpen;
    s.scaleType = p.scaleType;
    s.localPositionY = p.node().localPosition().y;
    s.localPositionZ = p.node().localPosition().z;
    return s;
}
}  // namespace

std::string SaveSystem::savePath() const {
    const pf::Storage* st = ctx().storage;
    return st ? st->persistentDataPath() + "/Save.json" : std::string();
}

GameSave SaveSystem::capture() const {
    const GameController* gc = gameController;
    GameSave s;
    s.dealNumber = gc->deal_num;
    s.cardsInfo = gc->cardsInfo;
    for (const Group* g : gc->groupObjectArr) {
        s.groupPokersCount.push_back(static_cast<int>(g->pokerArr.size()));
        SavedPokerGroup saved;
        for (const Poker* p : g->pokerArr) saved.ListOfSavedPokers.push_back(fromPoker(*p));
        s.ListOfSavedGroupPokers.push_back(std::move(saved));
    }
    if (gameManager) {
        s.Scorelist = gameManager->Scorelist;
        s.Moveslist = gameManager->Moveslist;
    }
    for (const Poker* p : gc->backArr) s.DealsCount += p->node().activeSelf() ? 1 : 0;
    s.backArrCount = 0;
    s.deal_limit_num = gc->deal_limit_num;
    s.CompletedCount = gc->completedCount;
    s.Ypos = Ypos;
    if (undoManager) {
        s.UndoArr = static_cast<int>(undoManager->undoArr.size());
        s.UndoMoves = undoManager->undoArr;
        for (const Poker* k : undoManager->completeBigK_array)
            s.completeBigK_array.push_back(fromPoker(*k));
    }
    s.GamesIsSaved = true;
    return s;
}

void SaveSystem::settleTable() {
    // Cards that are flying back by an undo belong to no column, and cards still being dealt
    // have not turned over yet: finish those animations first so that the file is whole.
    GameController* gc = gameController;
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
    ctx().storage->writeAtomic(savePath(), capture().toJson());
}

std::optional<GameSave> SaveSystem::readSave() const {
    const pf::Storage* st = ctx().storage;
    if (!st) return std::nullopt;
    std::optional<std::string> text = st->readText(savePath());
    if (!text) return std::nullopt;
    std::optional<GameSave> s = GameSave::fromJson(*text);
    if (!s || !s->isConsistent()) return std::nullopt;
    return s;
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
    if (undoManager) undoManager->undoArr.clear();
    gc->clearGame();
    Ypos = s.Ypos;
    gc->completedCount = s.CompletedCount;
    createCompletedRow(s.CompletedCount);
    gc->deal_num = s.dealNumber;
    gc->cardsInfo = s.cardsInfo;
    gc->deal_limit_num = s.deal_limit_num;
    gc->dealsCount = s.DealsCount;
    gc->createBackDeals(s.DealsCount);
    for (size_t c = 0; c < gc->groupObjectArr.size() && c < s.ListOfSavedGroupPokers.size(); ++c) {
        Group* g = gc->groupObjectArr[c];
        const auto& cards = s.ListOfSavedGroupPokers[c].ListOfSavedPokers;
        for (size_t k = 0; k < cards.size(); ++k) {
            const SavingPoker& sp = cards[k];
            Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
            if (!card) break;
            card->isDown = sp.isDown;
            card->scaleType = sp.scaleType.value_or("");
            card->isOpen = sp.isOpen;
            if (card->scaleType != "open") card->scaleType = "close";
            card->node().setName(sp.cardName.value_or("card"));
            card->row = sp.cardRow;
            card->column = sp.cardColumn;
            card->g_index = sp.gIndex;
            card->isCharacter = sp.isCharacter;
            card->_type = sp.cardType.value_or(kSpade);
            card->num = sp.cardNumb;
            card->node().setActive(false);
            if (card->Glow) card->Glow->setActive(false);
            card->node().setParent(&g->node(), false);
            card->node().setLocalScale(pf::Vec3::all(gc->card_scale));
            pf::Vec3 from = gc->backSample ? gc->backSample->node().position() : pf::Vec3{};
            card->node().setPosition({from.x, from.y, -(z_space * static_cast<float>(c))});
            if (card->cardTexture) card->cardTexture->setSortingOrder(100 + static_cast<int>(k));
            gc->setCardsTexture(false, card, sp.cardNumb);
            motions()
                .localMove(card->node(), {0.f, sp.localPositionY, sp.localPositionZ}, 0.15f)
                .ease(pf::Ease::OutSine)
                .delay(0.02f * static_cast<float>(c))
                .onStart([gc, card] { gc->onStart(card, false); })
                .onComplete([gc, card] { gc->fadeCompleted(card); });
            g->pokerArr.push_back(card);
            gc->cardsCreatedArr.push_back(card);
        }
        g->OpenCardsAfterLoad();
    }
    if (gameManager) {
        gameManager->setGame();
        gameManager->Scorelist = s.Scorelist;
        gameManager->Moveslist = s.Moveslist;
        gameManager->currentScore = s.Scorelist.back();
        gameManager->currentMoves = s.Moveslist.back();
        gameManager->setSM();
    }
    if (undoManager) {
        undoManager->undoArr = s.UndoMoves;
        undoManager->clearCompletedRuns();
        for (const SavingPoker& sp : s.completeBigK_array) {
            Poker* k = GarbageManager::THIS->GetCardToInstantiate(nullptr);
            if (!k) break;
            k->row = sp.cardRow;
            k->node().setName(sp.cardName.value_or("card"));
            k->_type = sp.cardType.value_or(kSpade);
            k->num = sp.cardNumb;
            k->g_index = sp.gIndex;
            k->isCharacter = sp.isCharacter;
            k->isOpen = sp.isOpen;
            k->scaleType = sp.scaleType.value_or("");
            k->column = sp.cardColumn;
            k->isDown = sp.isDown;
            k->node().setLocalPosition({0.f, sp.localPositionY, sp.localPositionZ});
            if (k->cardTexture) k->cardTexture->setSprite(gc->GetCardTexture(k->_type, k->num));
            k->setPickable(false);
            undoManager->addCompletedRun(k, std::nullopt);
        }
        // Listed with the table's cards so that the next new game gives them back to the pool;
        // in front, because the last card listed is the one whose landing ends the opening.
        gc->cardsCreatedArr.insert(gc->cardsCreatedArr.begin(),
                                   undoManager->completeBigK_array.begin(),
                                   undoManager->completeBigK_array.end());
        undoManager->can_undo = true;
    }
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
    const float h =
        i < static_cast<int>(Ypos.size())
            ? Ypos[size_t(i)]
            : -GameController::back_next_dis_normal * 0.5f * static_cast<float>(i) * gc->card_scale;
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
        PlayerPrefs(ctx()).SetInt("GamesIsSaved", 0);
}

void SaveSystem::onApplicationQuit() {
    if (!gameManager) return;
    if (gameManager->gameToSave()) save();
    if (gameManager->GameWin || gameManager->winPending())
        PlayerPrefs(ctx()).SetInt("GamesIsSaved", 0);
}

}  // namespace tf
