/*
 * Reverses and replays the player's actions, changing the game model first and then bringing the
 * cards on the table into line with it. undo() asks the model for the step back and branches:
 * undoDeal() finishes within the call, func() flies a run to its source column, and
 * undoCompletingMove() first rebuilds a completed run card by card and then hands over to func().
 * isUnDoing and can_undo are shared by these stages and gate new requests until UndoComp() or
 * undoDeal() releases them. Completed runs are held as King markers in completeBigK_array, with
 * the deck indices of their cards, where known, in runIds_.
 */
#include "assist/undo_manager.h"

#include <algorithm>

#include "assist/hint_manager.h"
#include "model/deck_places.h"
#include "model/game_model.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/game_save.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/sound_manager.h"

namespace tf {

UndoManager* UndoManager::instance = nullptr;

void UndoManager::awake() {
    instance = this;
}

void UndoManager::start() {
    // The carrier of returning runs shares the columns' coordinate space.
    if (undo_temp_mc && game_Controller) undo_temp_mc->setParent(&game_Controller->node(), true);
}

// Recorded indices are used when the last run has them. Otherwise they are worked out from the
// dealt part of the deck, the cards known to lie elsewhere and the suits in `run`. This has to be
// called while the run is still the last entry of the pile and its cards are not yet back in a
// column.
std::array<int, 13> UndoManager::lastRunIds(const std::array<model::Card, 13>& run) const {
    if (!runIds_.empty() && runIds_.back()) return *runIds_.back();
    // A run of a resumed game: only its King's place is known.
    const GameController* gc = game_Controller;
    const int dealt = std::min<int>(gc->deal_num(), static_cast<int>(gc->cardsInfo.size()));
    std::vector<std::optional<model::Card>> deck;
    for (int g = 0; g < dealt; ++g) deck.push_back(gc->cardsInfo[size_t(g)].card());
    std::vector<int> elsewhere;
    for (const Group* g : gc->groupObjectArr) {
        for (const Poker* p : g->pokerArr) elsewhere.push_back(p->g_index);
    }
    // Stops one short of the end: the last marker belongs to the run being placed, so its King
    // must not count as lying elsewhere.
    for (size_t i = 0; i + 1 < completeBigK_array.size(); ++i) {
        elsewhere.push_back(completeBigK_array[i]->g_index);
        if (i < runIds_.size() && runIds_[i]) {
            for (int g : *runIds_[i]) elsewhere.push_back(g);
        }
    }
    const int king = completeBigK_array.empty() ? 0 : completeBigK_array.back()->g_index;
    return model::DeckPlaces::ofRun(deck, elsewhere, run, king);
}

// Clearing the list matters as much as ending the flight, since the run's landing callback reads
// cardToAddArr when it fires.
void UndoManager::cancelUndo() {
    // The re-made cards' own flights end when they go back to the pool; the carrier's does not.
    if (undo_temp_mc) motions().killTweensOf(*undo_temp_mc);
    cardToAddArr.clear();
    isUnDoing = false;
}

void UndoManager::saveTo(GameSave& s) const {
    // The game model's steps, as records.
    s.UndoMoves = game_Controller ? UndoMove::recordsOf(game_Controller->game)
                                  : std::vector<UndoMove>{};
    s.UndoArr = static_cast<int>(s.UndoMoves.size());
    s.completeBigK_array.clear();
    // Just the Kings are written, not runIds_, which is why restoreFrom() registers each run
    // without indices.
    for (const Poker* k : completeBigK_array) s.completeBigK_array.push_back(SavingPoker::of(*k));
}

void UndoManager::restoreFrom(const GameSave& s) {
    // The records are the game model's, resumed from the file's.
    GameController* gc = game_Controller;
    clearCompletedRuns();
    for (const SavingPoker& sp : s.completeBigK_array) {
        Poker* k = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!k) break;
        sp.restoreInto(*k);
        k->node().setLocalPosition({0.f, sp.localPositionY, sp.localPositionZ});
        if (k->cardTexture) k->cardTexture->setSprite(gc->GetCardTexture(k->_type, k->num));
        k->setPickable(false);
        // nullopt marks the indices as unknown; lastRunIds() derives them if this run is ever
        // taken back.
        addCompletedRun(k, std::nullopt);
    }
    // Listed with the table's cards so that the next new game gives them back to the pool; in
    // front, because the last card listed is the one whose landing ends the opening.
    gc->cardsCreatedArr.insert(gc->cardsCreatedArr.begin(), completeBigK_array.begin(),
                               completeBigK_array.end());
    can_undo = true;
}

// Counts the active children of the stock's container, giving 0 when there is no controller or
// container.
int UndoManager::getActivatedPokers() const {
    if (!game_Controller || !game_Controller->backCardsContainer) return 0;
    int n = 0;
    for (pf::Node* c : game_Controller->backCardsContainer->children())
        n += c->activeSelf() ? 1 : 0;
    return n;
}

void UndoManager::undo() {
    GameFlags* gm = gameManager;
    GameController* gc = game_Controller;
    if (!gm || !gc) return;
    if (gc->gameWon()) return;  // nothing comes back out of a won game
    if ((gm->isDrag || !gm->GameStarted) && gm->currentMoves == 0 && getActivatedPokers() >= 5)
        return;
    SoundManager* sm = SoundManager::instance;
    if (sm) sm->PlayUISfx(sm->click);
    // A deal still landing the run it completed has ended the history already: a press then
    // waits as it does behind any settling action.
    const bool landing = !can_undo && dealManager && dealManager->landingRun();
    if (undoArr.empty() && !landing) {
        if (sm) sm->PlayUISfx(sm->Error);
        if (!gm->notbarActive) gm->ShowNotification(this, "Unrestricted Undo Option Is Off ");
        return;
    }
    // These refusals come after the click sound and show no notification; the model has not been
    // touched yet.
    if (!can_undo || isUnDoing || gc->isRemoving) return;
    // From here the model already holds the earlier position while the cards on the table still
    // show the later one. The steps below rely on that difference.
    const std::optional<model::Move> back = gc->game.undo();
    if (!back) return;
    gm->followScore(false);
    if (hintManager && hintManager->isHintting) hintManager->stopHintAction();
    isUnDoing = true;
    info_ = infoArr{};
    if (back->isDeal()) {
        undoDeal();
        return;
    }
    // Named from the undo's side: the cards leave `closed`, where the move put them, and return to
    // `source`.
    const int closed = back->to, source = back->from;
    Group* grp = gc->groupObjectArr[size_t(closed)];
    info_.arr = &grp->pokerArr;
    info_.Count = back->count;
    info_.grp = grp;
    info_.targetGrp = gc->groupObjectArr[size_t(source)];
    info_.hasOpen = back->flipped;
    // The run left this column when it was completed, so the moved cards are not there to fly back
    // until the whole run has been rebuilt.
    if (back->completedIn(closed)) {
        undoCompletingMove(*back);
        return;
    }
    // Stays false during the flight; UndoComp() raises it again.
    can_undo = false;
    func(info_.arr, info_.Count, info_.grp, info_.targetGrp, info_.hasOpen);
}

void UndoManager::redo() {
    GameFlags* gm = gameManager;
    GameController* gc = game_Controller;
    if (!gm || !gc || gc->gameWon()) return;
    SoundManager* sm = SoundManager::instance;
    if (sm) sm->PlayUISfx(sm->click);
    if (redoArr.empty()) {
        if (sm) sm->PlayUISfx(sm->Error);
        if (!gm->notbarActive) gm->ShowNotification(this, kNothingToRedo);
        return;
    }
    if (!can_undo || isUnDoing || gc->isRemoving || gm->isDrag) return;
    const model::Move again = gc->game.undone().back();
    // Played again through the table's own steps (which ask the model to redo), so the cards,
    // score and moves come out as they did the first time.
    redoing_ = true;
    if (again.isDeal()) {
        if (dealManager) dealManager->deal();
    } else {
        // The move stores how many cards it carried, while playMove wants the index of the first:
        // 2 cards from a column of 7 begin at 5.
        const int size = int(gc->groupObjectArr[size_t(again.from)]->pokerArr.size());
        gc->playMove(again.from, size - again.count, again.to);
    }
    redoing_ = false;
}

// Takes the last card off each column without a flight, so both flags are released here and not in
// a callback.
void UndoManager::undoDeal() {
    GameController* gc = game_Controller;
    for (Group* g : gc->groupObjectArr) g->removeLastPoker();
    isUnDoing = false;
    can_undo = true;
    for (size_t i = 0; i < gc->backArr.size(); ++i) {
        // The row fills from its high end: with deal_limit_num() at 2 the test is i > 2, so
        // entries 3 and 4 of the first five show.
        gc->backArr[i]->node().setActive(static_cast<int>(i) > 4 - gc->deal_limit_num());
    }
    for (Group* g : gc->groupObjectArr) {
        g->restore();
        g->resizePokers();
    }
}

// Moves the last `count` cards of `arr` to the target column on one carrier node, so a single
// tween moves the run. `arr` is expected to be the card list of `group`, as the cards are read
// from one and removed from the other.
void UndoManager::func(std::vector<Poker*>* arr, int count, Group* group, Group* targetGroup,
                       bool hasOpen) {
    GameController* gc = game_Controller;
    const int size = static_cast<int>(arr->size());
    if (count > size) count = size;
    if (count <= 0 || !undo_temp_mc) {
        // With no flight there is no callback, so the closing step is called directly to release
        // the flags and lay the columns out.
        UndoComp(targetGroup, {});
        return;
    }
    Poker* c = (*arr)[size_t(size - count)];
    pf::Vec3 gp = group->node().localPosition();
    // The carrier goes to the run's first card before the cards are attached to it, so that its
    // flight starts where the run lies.
    undo_temp_mc->setLocalPosition({gp.x, gp.y + c->node().localPosition().y, gp.z - zSpace});
    // Copied before the column is shortened below; this list is what keeps hold of the cards
    // during the flight.
    std::vector<Poker*> back(arr->end() - count, arr->end());
    for (Poker* p : back) p->node().setParent(undo_temp_mc, true);
    for (int i = 0; i < count && !group->pokerArr.empty(); ++i) group->pokerArr.pop_back();
    group->restore();
    group->resizePokers();
    // The landing height within the target column: 0 for an empty one, otherwise one step below
    // its last card. With that card at -1.0, a step of 0.2 and card_scale 1, d is -1.2.
    float d = 0.f;
    if (Poker* L = targetGroup->getLastPoker()) {
        const float s =
            hasOpen ? GameController::back_next_dis : GameController::back_next_dis_normal;
        d = L->node().localPosition().y - s * gc->card_scale;
        // Turned face down again because the move had flipped it. The step chosen above already
        // allows for this.
        if (hasOpen) L->close(nullptr, 0.f);
    }
    pf::Vec3 tp = targetGroup->node().localPosition();
    // The callback owns a copy of `back`, since the local list is gone when the tween ends.
    motions()
        .localMove(*undo_temp_mc, {tp.x, tp.y + d, tp.z - zSpace}, 0.25f)
        .ease(pf::Ease::Linear)
        .onComplete([this, targetGroup, back] { UndoComp(targetGroup, back); });
}

// Ends the flight: the cards pass from the carrier to the column before the flags are released,
// and then the columns are laid out again.
void UndoManager::UndoComp(Group* gObj, const std::vector<Poker*>& theArr) {
    if (gObj) {
        for (Poker* p : theArr) p->node().setParent(&gObj->node(), true);
        gObj->addPokers(theArr);
        isUnDoing = false;
        can_undo = true;
    }
    for (Group* g : game_Controller->groupObjectArr) {
        g->restore();
        g->resizePokers();
    }
}

// Plays a completing move backwards in two stages: thirteen cards fly from the pile to the column
// where the run was completed, then onUndoCompComp() sends the moved part on to its source. The
// pile keeps its King marker until the last card takes off.
void UndoManager::undoCompletingMove(const model::Move& m) {
    GameController* gc = game_Controller;
    Group* grp = info_.grp;
    const bool uncovered = m.uncoveredIn(m.to);
    if (uncovered) {
        // The run's removal had turned this card face up. It is closed before the run comes back
        // to lie on it.
        if (Poker* last = grp->getLastPoker()) last->close(nullptr, 0.f);
    }
    cardToAddArr.clear();
    const float cs = gc->card_scale;
    const pf::Vec3 P = gc->completeGlow ? gc->completeGlow->position() : pf::Vec3{};
    // The place of the newest run on the pile, each run lying half a face-up step below the one
    // before: with completedCount at 3 it is two half steps under the glow. The count still
    // includes this run.
    const pf::Vec3 from{P.x,
                        P.y - 0.5f * GameController::back_next_dis_normal *
                                  static_cast<float>(gc->completedCount - 1) * cs,
                        P.z};
    // Where the run will lie once it is back: right below the column's last card (at the
    // face-down step when that card turns face down again), then the face-up step.
    Poker* L = grp->getLastPoker();
    const float firstStep =
        (uncovered ? GameController::back_next_dis : GameController::back_next_dis_normal) * cs;
    const float topY = L ? L->node().localPosition().y - firstStep : 0.f;
    const float topZ = L ? L->node().localPosition().z - zSpace : 0.f;
    // The run's suits, Ace first, as the model has put it back: the move's cards on their
    // column again, the rest of the run below them on the completing column.
    const model::Position& table = gc->game.position();
    const std::span<const model::Card> rest = table.column(m.to).cards();
    const std::span<const model::Card> moved = table.column(m.from).cards();
    std::array<model::Card, 13> run{};
    // Joins the two parts of the run. If 4 cards were moved, k 0 to 8 (King to 5) are the last 9
    // cards of column `to`, and k 9 to 12 (4 to Ace) are the last 4 of column `from`.
    for (int rank = 1; rank <= 13; ++rank) {
        const int k = 13 - rank;  // from the run's King
        run[size_t(rank - 1)] =
            k < 13 - m.count ? rest[rest.size() - size_t(13 - m.count) + size_t(k)]
                             : moved[moved.size() - size_t(m.count) + size_t(k - (13 - m.count))];
    }
    // Read before any flight starts, because onUndoCompStart() drops the run's entry from runIds_.
    const std::array<int, 13> ids = lastRunIds(run);
    for (int J = 13; J >= 1; --J) {
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) break;
        card->isCharacter = true;
        // Listed with the table's other cards so that the next new game returns it to the pool.
        gc->cardsCreatedArr.push_back(card);
        if (card->Glow) card->Glow->setActive(false);
        card->node().setParent(&node(), false);
        card->node().setLocalScale(pf::Vec3::all(cs));
        card->node().setPosition(from);
        card->isOpen = true;
        card->scaleType = "open";
        card->num = J;
        card->_type = std::string(model::suitName(run[size_t(J - 1)].suit()));
        card->g_index = ids[size_t(J - 1)];
        card->node().setName("card_" + std::to_string(card->g_index));
        card->Ts = gc->GetCardTexture(card->_type, J);
        if (card->cardTexture) {
            card->cardTexture->setSprite(card->Ts);
            // While waiting on the pile the King has the highest order, 5013, and the Ace 5001.
            // onUndoCompStart() reverses this at take-off, so that lower ranks, which lie further
            // down the column, are drawn over higher ones.
            card->cardTexture->setSortingOrder(5000 + J);
        }
        cardToAddArr.push_back(card);
        card->node().setActive(true);
        const int k = 13 - J;
        const float normal = GameController::back_next_dis_normal * cs;
        // In an empty column the King lies at 0 and the rest step down from there.
        const float y = L ? topY - normal * static_cast<float>(k) : -normal * static_cast<float>(k);
        const float z = L ? topZ - zSpace * static_cast<float>(k) : -zSpace * static_cast<float>(k);
        // Converted to world space because the flying card is a child of this node, not of the
        // column.
        const pf::Vec3 target = grp->node().transformPoint({0.f, y, z - zSpace});
        // Numbers the flights in order of departure: King 1, Ace 13. The callbacks use 13 to
        // recognise the last one.
        const int ID = 14 - J;
        const infoArr info = info_;
        // Starts are 0.05 s apart, so the Ace leaves at 0.6 s and lands at 0.75 s. `info` is
        // captured by value, but cardToAddArr is read on landing, when this loop has long since
        // filled it.
        motions()
            .move(card->node(), target, 0.15f)
            .ease(pf::Ease::Linear)
            .delay(static_cast<float>(13 - J) * 0.05f)
            .onStart([this, card, ID] { onUndoCompStart(card, ID); })
            .onComplete([this, card, ID, info] { onUndoCompComp(card, ID, info, cardToAddArr); });
    }
    can_undo = false;
}

void UndoManager::onUndoCompStart(Poker* RC, int ID) {
    GameController* gc = game_Controller;
    if (RC) {
        // The marker goes as the Ace departs, so the pile shows the run until its last card has
        // left. Marker, indices and count are dropped together to keep them in step.
        if (ID == 13 && !completeBigK_array.empty()) {
            GarbageManager::THIS->DestroyCard(completeBigK_array.back());
            completeBigK_array.pop_back();
            if (!runIds_.empty()) runIds_.pop_back();
            gc->completedCount -= 1;
        }
        if (RC->cardTexture) RC->cardTexture->setSortingOrder(5000 + ID);
    }
    // Called for each card that takes off; the number it passes is lower from the thirteenth on.
    if (pileChanged) pileChanged(gc->completedCount);
}

void UndoManager::onUndoCompComp(Poker* RC, int ID, const infoArr& IAFUCF,
                                 const std::vector<Poker*>& CTAA) {
    // Earlier landings do nothing: the column receives the run as a whole once the Ace is down.
    if (ID != 13 || !RC) return;
    // Must come before func(), which takes the last Count cards from this same column's list.
    IAFUCF.grp->addPokers(CTAA);
    func(IAFUCF.arr, IAFUCF.Count, IAFUCF.grp, IAFUCF.targetGrp, IAFUCF.hasOpen);
}

}  // namespace tf
