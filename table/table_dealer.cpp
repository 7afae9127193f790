#include "table/table_dealer.h"

#include <algorithm>
#include <span>

#include "model/card.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/card_info.h"
#include "table/deal_deck.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/game_save.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "table/table_bridge.h"
#include "table/undo_log.h"
#include "table/wait_extantion.h"
#include "table/watched_game.h"

namespace tf {

void TableDealer::createNewGame(bool replay) {
    // A previous opening's pending arm (GameStarted, can_deal) must not fire into this one.
    gc_.stopAllRoutines();
    gc_.completedCount = 0;
    gc_.dealsCount = 0;  // a fresh deal opens its cards when the last stock picture lands
    if (gc_.undoManager) {
        gc_.undoManager->isUnDoing = false;
        gc_.undoManager->clearCompletedRuns();
    }
    clearGame();
    createBackDeals(5);
    // A fresh deal is the player's own, even of a deck Watch It Win played before.
    WatchedGame::clear(PlayerPrefs(gc_.ctx()));
    if (replay) {
        // The number stays with the deck only while the deck is still that number's deal.
        if (!DealDeck::isDeal(gc_.cardsInfo, gc_.deckNumber)) gc_.deckNumber = 0;
        generateCards();
        return;
    }
    // The deck comes from a number, shuffled with it: the same number and level give the same
    // deal on every machine.
    const int64_t number =
        gc_.chosenDeckNumber != 0 ? gc_.chosenDeckNumber : DealDeck::randomNumber();
    gc_.chosenDeckNumber = 0;
    gc_.cardsInfo = DealDeck::cards(number, gc_.level);
    gc_.deckNumber = gc_.cardsInfo.empty() ? 0 : number;
    if (gc_.cardsInfo.empty()) return;
    generateCards();
}

void TableDealer::clearGame() {
    // What was on its way goes with the table: a drag, an undo's flight, a run leaving (their
    // cards go back to the pool below and their flights end with them).
    gc_.dropHeldCards();
    if (gc_.undoManager) gc_.undoManager->cancelUndo();
    gc_.isRemoving = false;
    gc_.memoryGroup = nullptr;
    gc_.can_deal = false;
    if (gc_.dealManager) gc_.dealManager->forget();
    // Cards go back to the pool and are not freed, so the lists that point at them are emptied at
    // once; a pointer left behind would reach a card already lent out again.
    for (Poker* p : gc_.cardsCreatedArr) GarbageManager::THIS->DestroyCard(p);
    gc_.cardsCreatedArr.clear();
    for (Poker* p : gc_.backArr) GarbageManager::THIS->DestroyCard(p);
    gc_.backArr.clear();
    // The columns hold the same pointers as cardsCreatedArr, so they are only emptied; returning
    // their cards here would hand each back twice.
    for (Group* g : gc_.groupObjectArr) g->pokerArr.clear();
    gc_.completedInfoArr.clear();
    if (gc_.events.tableCleared) gc_.events.tableCleared();
}

void TableDealer::createBackDeals(int deals) {
    gc_.backArr.clear();
    // All five pictures are made whatever the count, because the landing and hiding code below
    // works with indexes 0 to 4; deals decides only how many are shown.
    for (int i = 0; i < 5; ++i) {
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) return;
        card->node().setActive(false);
        // Overwritten on each pass, so the last picture made, index 4, remains as the starting
        // point of the cards' flights.
        gc_.backSample = card;
        card->node().setParent(gc_.backCardsContainer, false);
        card->node().setLocalScale(pf::Vec3::all(gc_.card_scale));
        gc_.game_cen_x = GameController::game_wid * 0.5f;
        card->node().setLocalPosition({gc_.game_cen_x, gc_.back_pos_stay_y, 0.f});
        // Orders fall from 100 to 96, so an earlier picture is drawn over a later one.
        if (card->cardTexture) card->cardTexture->setSortingOrder(100 - i);
        if (card->Glow) card->Glow->setActive(false);
        gc_.backArr.push_back(card);
        // The pictures left shown are the upper ones, as dealing leaves them.
        card->node().setActive(i >= 5 - deals);
    }
}

void TableDealer::generateCards() {
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(true, false);
    const int count = std::min<int>(54, static_cast<int>(gc_.cardsInfo.size()));
    for (int i = 0; i < count && gc_.groupObjectArr.size() == 10; ++i) {
        const int j = i / 10;
        const int c = i % 10;
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) break;
        Group* g = gc_.groupObjectArr[size_t(c)];
        gc_.cardsCreatedArr.push_back(card);
        card->row = c;
        card->column = j;
        card->node().setName("card_" + std::to_string(i));
        g->pokerArr.push_back(card);
        card->node().setParent(&g->node(), false);
        card->node().setLocalScale(pf::Vec3::all(gc_.card_scale));
        CardInfo& info = gc_.cardsInfo[size_t(i)];
        card->_type = info.cardType;
        card->num = info.cardNumb;
        info.isUsed = true;
        card->g_index = i;
        card->isCharacter = true;
        card->node().setActive(false);
        if (card->Glow) card->Glow->setActive(false);
        pf::Vec3 from = gc_.backSample ? gc_.backSample->node().position() : pf::Vec3{};
        card->node().setPosition({from.x, from.y, -gc_.z_space * static_cast<float>(j)});
        if (card->cardTexture) card->cardTexture->setSortingOrder(100 + j);
        gc_.setCardsTexture(false, card, card->num);
        const float localZ = card->node().localPosition().z;
        gc_.motions()
            .localMove(
                card->node(),
                {0.f, -GameController::back_next_dis * static_cast<float>(j) * gc_.card_scale,
                 localZ},
                0.15f)
            .ease(pf::Ease::OutSine)
            .delay(0.02f * static_cast<float>(i))
            .onStart([this, card] { onStart(card, false); })
            .onComplete([this, card] { fadeCompleted(card); });
    }
    // The game starts on the deck as it is dealt, at the level of its suits.
    const std::optional<model::DeckCards> deck = TableBridge::deck(gc_.cardsInfo);
    const bool mixed = PlayerPrefs(gc_.ctx()).StoredMixedSuit();
    gc_.game.start(deck ? model::Position::opening(*deck) : model::Position{},
                   gc_.playedLevelIndex() + 1, mixed);
    // The new-game and win windows name the deal's grade: it is ready before they open.
    if (gc_.deckNumber != 0)
        DealDeck::gradeAhead(gc_.deckNumber, gc_.playedLevelIndex() + 1, mixed);
    if (gc_.gameManager) gc_.gameManager->setGame();
}

void TableDealer::onStart(Poker* cd, bool b) {
    if (cd) cd->node().setActive(true);
    if (!b) return;
    // The deal's last card leaves the stock: its pictures show the deals left.
    const int left = gc_.game.position().dealsLeft();
    for (size_t i = 0; i < gc_.backArr.size(); ++i) {
        gc_.backArr[i]->node().setActive(4 - left < static_cast<int>(i));
    }
}

void TableDealer::fadeCompleted(Poker* cd) {
    // Each landing card calls this, but only the last one created passes, so the shuffle sound
    // stops and the stock moves once per opening.
    if (!cd || gc_.cardsCreatedArr.empty() || gc_.cardsCreatedArr.back()->g_index != cd->g_index)
        return;
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(false, false);
    back_go_stay_pos();
}

void TableDealer::back_go_stay_pos() {
    for (size_t i = 0; i < gc_.backArr.size(); ++i) {
        Poker* p = gc_.backArr[i];
        const float fi = static_cast<float>(i);
        const float z = p->node().localPosition().z;
        const int num = static_cast<int>(i);
        // Each picture leaves 0.018 s after the one before, so BackFadeComp runs for picture 0
        // first and for picture 4 last.
        gc_.motions()
            .localMove(p->node(),
                       {gc_.back_pos_stay_x,
                        gc_.back_pos_stay_y + gc_.back_stay_dis * fi * gc_.card_scale, z},
                       0.3f)
            .ease(pf::Ease::InOutSine)
            .delay(0.018f * fi)
            .onComplete([this, num] { BackFadeComp(num); });
    }
}

void TableDealer::BackFadeComp(int num) {
    // Holds for exactly one landing when dealsCount is 0 to 5: 5 deals wait for picture 4 and 2
    // deals for picture 1. With 0 deals no num + 1 can match, so picture 4 is named outright.
    if (gc_.dealsCount == num + 1 || (num == 4 && gc_.dealsCount == 0)) {
        for (size_t i = 0; i < gc_.groupObjectArr.size(); ++i) {
            Group* g = gc_.groupObjectArr[i];
            // A saved column may have several cards to turn up, whereas a fresh deal shows only
            // the last card of each.
            if (gc_.saveGame) {
                for (Poker* p : g->GetAllOpenCardsCards()) {
                    p->open([this](pf::Node* n) { funcAfterOpen(n); });
                }
            } else if (Poker* last = g->getLastPoker()) {
                // One callback is enough to allow dealing, so only the tenth column's card carries
                // it.
                if (i == 9) {
                    last->open([this](pf::Node* n) { funcAfterOpen(n); });
                } else {
                    last->open(nullptr);
                }
            }
        }
    }
    if (num == 4) {
        // The allowDealing call in here also covers an opening in which no flip reports back, such
        // as one whose tenth column is empty.
        WaitExtantion::Wait(&gc_, 0.5f, [this] {
            if (gc_.gameManager) {
                gc_.gameManager->canEscape = true;
                gc_.gameManager->GameStarted = true;
            }
            allowDealing();
        });
    }
}

void TableDealer::funcAfterOpen(pf::Node* /*theGo*/) {
    allowDealing();
}

// The opening's last flip and its later arm, and a run that finished leaving, each let the
// player deal; none may while a deal pressed meanwhile is still on its way, or a second deal
// would cover the first one's cards before they turn up.
void TableDealer::allowDealing() {
    if (!gc_.dealManager || !gc_.dealManager->dealing()) gc_.can_deal = true;
}

void TableDealer::HandleDel(pf::Node* /*go*/) {
    allowDealing();
    // Undo is allowed again even when a deal still on its way makes allowDealing hold back.
    if (gc_.undoManager) gc_.undoManager->can_undo = true;
}

void TableDealer::saveTo(GameSave& s) const {
    s.setStock(gc_.deal_num(), gc_.deal_limit_num());
    s.cardsInfo = gc_.cardsInfo;
    // Written over what `s` held before (a game kept between captures keeps its lists' room).
    s.groupPokersCount.clear();
    s.ListOfSavedGroupPokers.resize(gc_.groupObjectArr.size());
    for (size_t c = 0; c < gc_.groupObjectArr.size(); ++c) {
        const Group* g = gc_.groupObjectArr[c];
        s.groupPokersCount.push_back(static_cast<int>(g->pokerArr.size()));
        std::vector<SavingPoker>& saved = s.ListOfSavedGroupPokers[c].ListOfSavedPokers;
        saved.clear();
        const std::span<const model::Card> rules = c < size_t(model::kColumns)
                                                       ? gc_.game.position().column(int(c)).cards()
                                                       : std::span<const model::Card>{};
        for (size_t k = 0; k < g->pokerArr.size(); ++k) {
            const Poker* p = g->pokerArr[k];
            saved.push_back(SavingPoker::of(*p));
            const std::optional<model::Card> card = model::cardFromText(p->_type, p->num);
            if (k < rules.size() && card && card->identity() == rules[k].identity())
                saved.back().showFace(rules[k].faceUp());
        }
    }
    s.CompletedCount = gc_.game.position().completedRuns();
}

void TableDealer::restoreFrom(const GameSave& s, float zSpace) {
    gc_.completedCount = s.CompletedCount;
    gc_.cardsInfo = s.cardsInfo;
    gc_.deckNumber = 0;  // the saved game's own record says which number it is, if any
    // The game resumes on the file's table, with the history its undo records give.
    std::vector<model::Move> played;
    played.reserve(s.UndoMoves.size());
    for (const UndoMove& m : s.UndoMoves) played.push_back(m.toMove());
    gc_.game.resume(s.position().value_or(model::Position{}), gc_.playedLevelIndex() + 1,
                    PlayerPrefs(gc_.ctx()).StoredMixedSuit(), std::move(played),
                    s.Scorelist, s.Moveslist);
    gc_.dealsCount = gc_.game.position().dealsLeft();
    createBackDeals(gc_.dealsCount);
    for (size_t c = 0; c < gc_.groupObjectArr.size() && c < s.ListOfSavedGroupPokers.size(); ++c) {
        Group* g = gc_.groupObjectArr[c];
        const auto& cards = s.ListOfSavedGroupPokers[c].ListOfSavedPokers;
        const size_t first = g->pokerArr.size();
        for (size_t k = 0; k < cards.size(); ++k) {
            const SavingPoker& sp = cards[k];
            Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
            if (!card) break;
            sp.restoreInto(*card);
            if (card->scaleType != "open") card->scaleType = "close";
            card->node().setActive(false);
            if (card->Glow) card->Glow->setActive(false);
            card->node().setParent(&g->node(), false);
            card->node().setLocalScale(pf::Vec3::all(gc_.card_scale));
            if (card->cardTexture) card->cardTexture->setSortingOrder(100 + static_cast<int>(k));
            gc_.setCardsTexture(false, card, sp.cardNumb);
            g->pokerArr.push_back(card);
            gc_.cardsCreatedArr.push_back(card);
        }
        // The cards land where this screen's column lays them: the places in the file are those
        // of the window the game was saved in, which may have had another size.
        g->restore();
        const pf::Vec3 from = gc_.backSample ? gc_.backSample->node().position() : pf::Vec3{};
        for (size_t k = first; k < g->pokerArr.size(); ++k) {
            Poker* card = g->pokerArr[k];
            const pf::Vec3 place = card->node().localPosition();
            card->node().setPosition({from.x, from.y, -(zSpace * static_cast<float>(c))});
            gc_.motions()
                .localMove(card->node(), place, 0.15f)
                .ease(pf::Ease::OutSine)
                .delay(0.02f * static_cast<float>(c))
                .onStart([this, card] { onStart(card, false); })
                .onComplete([this, card] { fadeCompleted(card); });
        }
        g->OpenCardsAfterLoad();
    }
}

}  // namespace tf
