#include "table/deal_manager.h"

#include <algorithm>

#include "model/game_model.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/hint_control.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "table/undo_log.h"
#include "table/undo_move.h"

namespace tf {

DealManager* DealManager::Instance = nullptr;

void DealManager::deal() {
    if (hintManager) hintManager->stopHintAction();
    GameController* gc = gameController;
    if (!gc || !gc->can_deal) return;
    // The cards come from the deck list at the model's stock; only a damaged saved game could
    // leave too few there, and a deal must never read past the deck.
    const int next = gc->deal_num();
    if (next < 0 || next + 10 > static_cast<int>(gc->cardsInfo.size()) ||
        gc->groupObjectArr.size() != 10) {
        return;
    }
    const bool redo = undoManager && undoManager->redoing();
    const std::optional<model::Move> played =
        redo ? gc->game.redo() : gc->game.play(model::Move::deal());
    if (!played) return;
    completed_ = played->completed;
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(true, true);
    // A run the deal completed counts when it leaves, once the cards have landed.
    if (gameManager && completed_ == 0) gameManager->followScore(false);
    if (undoManager) undoManager->can_undo = false;
    gc->can_deal = false;
    dealing_ = true;
    const float s = gc->card_scale;
    for (int i = 0; i < 10; ++i) {
        const int d = next + i;
        Group* g = gc->groupObjectArr[size_t(i)];
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) break;
        card->node().setLocalScale(pf::Vec3::all(s));
        gc->cardsCreatedArr.push_back(card);
        card->node().setName("card_" + std::to_string(d));
        card->row = i;
        card->column = static_cast<int>(g->pokerArr.size());
        card->node().setParent(&g->node(), true);
        const CardInfo& info = gc->cardsInfo[size_t(d)];
        card->_type = info.cardType;
        card->num = info.cardNumb;
        card->g_index = d;
        card->isCharacter = true;
        card->node().setActive(false);
        if (card->Glow) card->Glow->setActive(false);
        pf::Vec3 from = gc->backSample ? gc->backSample->node().position() : pf::Vec3{};
        card->node().setPosition({from.x, from.y, -zSpace * static_cast<float>(i)});
        gc->setCardsTexture(false, card, card->num);
        // Its slot in the column, whatever is still flying there.
        const int at = static_cast<int>(g->pokerArr.size());
        if (card->cardTexture) card->cardTexture->setSortingOrder(100 + at);
        g->pokerArr.push_back(card);
        const pf::Vec3 target = g->slot(at);
        // The tenth card is told apart by its own callbacks, not by its column: the player may
        // move it on before it lands. (Two pointers fit a callback without a heap block.)
        pf::Tween t = motions()
                          .localMove(card->node(), target, 0.15f)
                          .ease(pf::Ease::Linear)
                          .delay(0.02f * static_cast<float>(i));
        if (i == 9) {
            t.onStart([gc, card] { gc->onStart(card, true); }).onComplete([this] {
                fadeCompletedDeal(1, true);
            });
        } else {
            t.onStart([gc, card] { gc->onStart(card, false); }).onComplete([this] {
                fadeCompletedDeal(1, false);
            });
        }
        card->fly(t);
        dealt_[size_t(i)] = card;
    }
}

void DealManager::fadeCompletedDeal(int numb, bool b) {
    if (numb != 1 || !b) return;
    GameController* gc = gameController;
    bool endHooked = false;
    for (size_t i = 0; i < gc->groupObjectArr.size(); ++i) {
        if (Poker* last = gc->groupObjectArr[i]->getLastPoker()) {
            if (i == 9 && !last->isOpen) {
                last->open([this](pf::Node* n) { funcAfterOpen_deal(n); });
                endHooked = true;
            } else {
                last->open(nullptr);
            }
        }
    }
    // A card dropped onto a dealt card before it landed covers it: it turns up all the same,
    // or it would lie face down among face-up cards for good.
    for (Poker* d : dealt_) {
        // (Not those already turning: a second request would drop the first one's callback.)
        if (!d || d->scaleType == "open" || d->row < 0 || d->row >= int(gc->groupObjectArr.size()))
            continue;
        const std::vector<Poker*>& cards = gc->groupObjectArr[size_t(d->row)]->pokerArr;
        if (std::find(cards.begin(), cards.end(), d) != cards.end()) d->open(nullptr);
    }
    dealt_.fill(nullptr);
    // The player may have moved the last column's new card on before it landed, leaving a card
    // there that is already face up (or none): its flip would never call back and dealing would
    // stay locked. End the deal when the other flips are done instead.
    if (!endHooked)
        motions().wait(2.f * Poker::kFlipHalf).onComplete([this] { funcAfterOpen_deal(nullptr); });
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(false, true);
}

void DealManager::funcAfterOpen_deal(pf::Node* /*theGo*/) {
    GameController* gc = gameController;
    dealing_ = false;
    for (size_t i = 0; i < gc->groupObjectArr.size(); ++i) {
        Group* g = gc->groupObjectArr[i];
        g->resizePokers();
        if ((completed_ >> i) & 1u)
            g->tryRemoveCompletedCards([gc](pf::Node* n) { gc->HandleDel(n); });
        if (Poker* last = g->getLastPoker()) {
            if (!last->isOpen) last->open(nullptr);
        }
    }
    if (completed_ != 0) {
        // The game before the deal is final now (the model has emptied its history).
        completed_ = 0;
        if (gameManager) gameManager->followScore(false);
        return;
    }
    gc->can_deal = true;
    if (undoManager) undoManager->can_undo = true;
}

}  // namespace tf
