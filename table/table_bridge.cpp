/*
 * Turns the scene's cards and the deck list into model cards for the rules, and builds a whole
 * table from a model position. The layout stops and clears the running game, then writes the deck
 * list, resumes the game from the position, places the stock, fills the columns and ends with the
 * completed pile. The indexes given to the cards are places in that deck list, so the list and the
 * cards must be laid in the same order.
 */
#include "table/table_bridge.h"

#include <vector>

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/poker.h"
#include "table/undo_log.h"

namespace tf {

namespace {

// Text the model does not know becomes a default Card instead of an error; deck() finds such a
// card with isCard() and gives up the whole list.
model::Card fromInfo(const std::string& suit, int rank, bool up) {
    return model::cardFromText(suit, rank, up).value_or(model::Card{});
}

}  // namespace

model::Card TableBridge::card(const CardInfo& info) {
    return fromInfo(info.cardType, info.cardNumb, false);
}

std::optional<model::DeckCards> TableBridge::deck(const std::vector<CardInfo>& cards) {
    // Checked before the loop, since out has a fixed size and the loop writes one entry for each
    // card in the list.
    if (cards.size() != size_t(model::kCards)) return std::nullopt;
    model::DeckCards out{};
    for (size_t i = 0; i < cards.size(); ++i) {
        out[i] = card(cards[i]);
        if (!out[i].isCard()) return std::nullopt;
    }
    return out;
}

model::Card TableBridge::card(const Poker& p) {
    // isOpen changes only when a flip ends, so scaleType is what catches a card still turning up.
    // A card turning down counts as face up until its flip is over.
    return fromInfo(p._type, p.num, p.isOpen || p.scaleType == "open");
}

// span() points into this object, so it must outlive any span taken from it. A column longer than
// the array is cut at its capacity, which keeps the deepest cards.
TableBridge::Cards::Cards(const Group& g) {
    for (const Poker* p : g.pokerArr) {
        if (size_ == model::kColumnCapacity) break;
        cards_[size_t(size_++)] = card(*p);
    }
}

void TableBridge::layOut(GameController& gc, const model::Position& p) {
    // Routines are stopped before the cards are cleared, so that none goes on working on the table
    // being replaced.
    gc.stopAllRoutines();
    gc.clearGame();
    if (UndoLog* log = gc.undoManager) {
        log->isUnDoing = false;
        log->clearCompletedRuns();
    }
    // The deck list: the table's cards, the runs' and the stock's, in that order.
    gc.cardsInfo.clear();
    gc.deckNumber = 0;
    auto info = [](model::Card c, bool used) { return CardInfo::of(c, used); };
    for (int c = 0; c < model::kColumns; ++c) {
        for (model::Card card : p.column(c).cards()) gc.cardsInfo.push_back(info(card, true));
    }
    // Where the runs begin in the deck list, which equals the number of cards in the columns.
    const int runsAt = static_cast<int>(gc.cardsInfo.size());
    for (int r = 0; r < p.completedRuns(); ++r) {
        for (model::Card card : p.completedRun(r)) gc.cardsInfo.push_back(info(card, true));
    }
    for (model::Card card : p.stock()) gc.cardsInfo.push_back(info(card, false));
    // The game goes on from `p` with the score it had, and nothing to undo.
    const GameFlags* flags = gc.gameManager;
    gc.game.resume(p, gc.playedLevelIndex() + 1, PlayerPrefs(gc.ctx()).StoredMixedSuit(), {},
                   flags ? flags->Scorelist : std::vector<int>{},
                   flags ? flags->Moveslist : std::vector<int>{});
    gc.dealsCount = p.dealsLeft();
    gc.createBackDeals(p.dealsLeft());
    // At rest, where the stock lies once a deal has laid it out.
    for (size_t i = 0; i < gc.backArr.size(); ++i) {
        // Picture i lies i scaled steps from the first one; z stays as it was.
        pf::Node& pic = gc.backArr[i]->node();
        pic.setLocalPosition(
            {gc.back_pos_stay_x,
             gc.back_pos_stay_y + gc.back_stay_dis * static_cast<float>(i) * gc.card_scale,
             pic.localPosition().z});
    }

    GarbageManager* pool = GarbageManager::THIS;
    // Runs on across the columns to match the deck list: with 6 cards in column 0, the first card
    // of column 1 gets 6.
    int g = 0;
    for (int c = 0; c < model::kColumns && c < static_cast<int>(gc.groupObjectArr.size()); ++c) {
        Group* col = gc.groupObjectArr[size_t(c)];
        const std::span<const model::Card> cards = p.column(c).cards();
        for (size_t k = 0; k < cards.size(); ++k, ++g) {
            Poker* card = pool ? pool->GetCardToInstantiate(nullptr) : nullptr;
            // Without a pool, or a card from it, the layout ends here, before the pile is built
            // and before dealing and undo are allowed below.
            if (!card) return;
            card->_type = std::string(model::suitName(cards[k].suit()));
            card->num = cards[k].rank();
            card->g_index = g;
            card->row = c;
            card->column = static_cast<int>(k);
            card->isCharacter = true;
            card->isOpen = cards[k].faceUp();
            // Set together with isOpen, because card() reads both: an "open" kept from the card's
            // last use would make a face-down card count as face up.
            card->scaleType = card->isOpen ? "open" : "close";
            card->node().setName("card_" + std::to_string(g));
            card->node().setParent(&col->node(), false);
            card->node().setLocalScale(pf::Vec3::all(gc.card_scale));
            gc.setCardsTexture(false, card, card->num);
            if (card->cardTexture) {
                // No flip runs here, so the sprite a flip would choose at its midpoint is put on
                // directly.
                card->cardTexture->setSprite(card->isOpen ? card->Ts
                                             : gc.cardBack.empty()
                                                 ? nullptr
                                                 : gc.cardBack[size_t(gc.cardBackId)]);
                // Rises with the place in the column, so that each card is drawn over the deeper
                // ones it overlaps.
                card->cardTexture->setSortingOrder(100 + static_cast<int>(k));
            }
            card->node().setActive(true);
            col->pokerArr.push_back(card);
            gc.cardsCreatedArr.push_back(card);
        }
        col->restore();
    }

    // The pile: each run's King where live play leaves it, above the runs before it.
    gc.completedCount = p.completedRuns();
    const pf::Vec3 pile = gc.completeGlow ? gc.completeGlow->position() : pf::Vec3{};
    for (int r = 0; r < p.completedRuns(); ++r) {
        const model::CompletedRun& run = p.completedRun(r);
        std::array<int, 13> ids{};
        // With 48 cards in the columns, run 1 takes 48 + 13 to 48 + 25, that is 61 to 73, and its
        // King, the last card of the run, has ids[12] = 73.
        for (int k = 0; k < model::kRunLength; ++k) ids[size_t(k)] = runsAt + 13 * r + k;
        Poker* king = pool ? pool->GetCardToInstantiate(nullptr) : nullptr;
        if (!king) return;
        // The King alone stands for the run on the table; the other twelve cards are only entries
        // in the deck list and indexes in ids.
        king->_type = std::string(model::suitName(run.back().suit()));
        king->num = model::kRanks;
        king->g_index = ids[12];
        king->isCharacter = true;
        king->isOpen = true;
        king->scaleType = "open";
        king->node().setName("card_" + std::to_string(king->g_index));
        king->node().setLocalScale(pf::Vec3::all(gc.card_scale));
        // Each run shifts its King by half a scaled step: run 0 lies on the pile's own place, run
        // 2 a full step from it.
        king->node().setPosition({pile.x,
                                  pile.y - GameController::back_next_dis_normal * 0.5f *
                                               static_cast<float>(r) * gc.card_scale,
                                  0.f});
        gc.setCardsTexture(false, king, king->num);
        if (king->cardTexture) {
            king->cardTexture->setSprite(king->Ts);
            // Run 0 gets 4199 and run 1 gets 4299, so a later King is drawn over the earlier ones.
            king->cardTexture->setSortingOrder(4000 + 100 * (r + 1) + 99);
        }
        king->setPickable(false);
        king->node().setActive(true);
        gc.cardsCreatedArr.push_back(king);
        if (gc.undoManager) gc.undoManager->addCompletedRun(king, ids);
    }
    gc.can_deal = true;
    if (gc.undoManager) gc.undoManager->can_undo = true;
}

}  // namespace tf
