/*
 * Lends card objects out and takes them back by moving pointers between an idle queue and an
 * in-use list. awake() claims the shared THIS pointer, and start() then fills the queue through
 * Prewarm(). GetCardToInstantiate() takes the front idle card, or makes one when none is left, and
 * DestroyCard() wipes a card and queues it at the back. Both lists share the current card back, so
 * changing it repaints idle cards and those in use that are not open.
 */
#include "table/garbage_manager.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "table/poker.h"

namespace tf {

GarbageManager* GarbageManager::THIS = nullptr;

void GarbageManager::awake() {
    if (THIS && THIS != this) {
        // A second pool steps aside; the first keeps every card.
        setEnabled(false);
        return;
    }
    THIS = this;
}

void GarbageManager::start() {
    if (THIS == this) Prewarm();
}

Poker* GarbageManager::makeCard() {
    // With no template set this yields null, which Prewarm() and GetCardToInstantiate() both check
    // for.
    if (!poker) return nullptr;
    pf::Node& n = scene().instantiate(poker);
    ++made_;
    return n.get<Poker>();
}

void GarbageManager::Prewarm() {
    pokerAvaibleList.clear();
    pokerInUseList.clear();
    listsCreated_ = true;
    for (int i = 0; i < pokersToPrewarm; ++i) {
        Poker* p = makeCard();
        if (!p) return;
        ResetCardData(p);
        p->node().setName("Card" + std::to_string(i));
        if (p->cardTexture) p->cardTexture->setSprite(currentCardBack);
        ResetCardData(p);
        pokerAvaibleList.push_back(p);
    }
}

Poker* GarbageManager::GetCardToInstantiate(Poker* SourcePoker) {
    Poker* card = nullptr;
    // A card made here skips ResetCardData(), whereas a pooled one arrives inactive and without a
    // parent, so without a SourcePoker the borrower has to place and show it.
    if (pokerAvaibleList.empty()) {
        card = makeCard();
        if (!card) return nullptr;
        if (card->cardTexture) card->cardTexture->setSprite(currentCardBack);
        pokerInUseList.push_back(card);
    } else {
        card = pokerAvaibleList.front();
        pokerInUseList.push_back(card);
        pokerAvaibleList.pop_front();
    }
    if (SourcePoker) SetCardData(SourcePoker, card);
    return card;
}

void GarbageManager::DestroyCard(Poker* card) {
    // Null and cards not on loan are ignored, so giving the same card back twice cannot queue it
    // twice and lend it to two borrowers.
    auto it = std::find(pokerInUseList.begin(), pokerInUseList.end(), card);
    if (!card || it == pokerInUseList.end()) return;
    pokerAvaibleList.push_back(card);
    pokerInUseList.erase(it);
    ResetCardData(card);
}

void GarbageManager::SetCardBack(const pf::Sprite* newCardBack) {
    currentCardBack = newCardBack;
    if (!listsCreated_) return;
    for (Poker* p : pokerAvaibleList) {
        if (p->cardTexture) p->cardTexture->setSprite(currentCardBack);
    }
    for (Poker* p : pokerInUseList) {
        // Open cards keep their face; the new back reaches them when ResetCardData() runs on their
        // return.
        if (p->scaleType != "open" && p->cardTexture) p->cardTexture->setSprite(currentCardBack);
    }
}

void GarbageManager::SetCardData(Poker* src, Poker* dst) {
    dst->num = src->num;
    dst->g_index = src->g_index;
    dst->isDown = src->isDown;
    dst->isCharacter = src->isCharacter;
    dst->row = src->row;
    dst->column = src->column;
    dst->isOpen = src->isOpen;
    dst->setAlpha(src->alpha());
    dst->scaleType = src->scaleType;
    if (src->cardTexture && dst->cardTexture) {
        dst->cardTexture->setSprite(src->cardTexture->sprite());
        dst->cardTexture->setSortingOrder(src->cardTexture->sortingOrder());
    }
    if (src->Glow && dst->Glow) dst->Glow->setActive(src->Glow->activeSelf());
    dst->node().setActive(src->node().activeSelf());
    dst->node().setPosition(src->node().position());
}

void GarbageManager::ResetCardData(Poker* card) {
    card->row = 0;
    card->column = 0;
    card->isOpen = false;
    card->isDown = false;
    card->isCharacter = false;
    card->num = 0;
    card->g_index = 0;
    card->setAlpha(1.f);
    card->scaleType.clear();
    if (card->cardTexture) {
        card->cardTexture->setSprite(currentCardBack);
        card->cardTexture->setSortingOrder(1);
        card->cardTexture->material().setFloat("_NegativeFade", 0.f);
        card->cardTexture->setColor(pf::Color::white());
    }
    if (card->Glow) card->Glow->setActive(false);
    card->setPickable(true);
    card->node().setActive(false);
    card->node().setParent(nullptr, false);
    // The position is set after detaching, since setParent(nullptr, false) may change where the
    // card stands.
    card->node().setPosition(templatePosition_);
    card->killTweens();
}

}  // namespace tf
