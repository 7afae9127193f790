#include "table/group.h"

#include <algorithm>
#include <cmath>

#include "model/rules.h"
#include "model/sizes.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/garbage_manager.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "table/table_bridge.h"
#include "table/undo_log.h"

namespace tf {

namespace {
// Does nothing when the card has no child at index 1 or that child has no SpriteRenderer.
void setOrderOnChild1(Poker* p, int order) {
    if (pf::Node* c = p->node().child(1)) {
        if (auto* r = c->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
    }
}
}  // namespace

float Group::cardScale() const {
    return gameController ? gameController->card_scale : 1.f;
}

void Group::start() {
    cl = pf::Color::bytes(170, 170, 170, 255);
}

void Group::addPoker(Poker* go) {
    go->node().setParent(&node(), true);
    const int count = static_cast<int>(pokerArr.size());
    go->column = count;
    go->row = row;
    if (go->cardTexture) go->cardTexture->setSortingOrder(100 + count);
    pokerArr.push_back(go);
    go->node().setLocalPosition(slot(count));
}

void Group::addPokers(const std::vector<Poker*>& pokerList) {
    for (Poker* p : pokerList) addPoker(p);
    resizePokers();
}

void Group::restore() {
    const int count = static_cast<int>(pokerArr.size());
    for (int i = 0; i < count; ++i) pokerArr[size_t(i)]->node().setLocalPosition(slot(i));
}

void Group::resizePokers() {
    // Laid out again from the column's own cards: never from where one of them is flying.
    restore();
}

bool Group::showsFace(const Poker* p) {
    // As it will lie: a card turning over counts with the face it turns to.
    return p->isOpen ? p->scaleType != "close" : p->scaleType == "open";
}

pf::Vec3 Group::slot(int index) const {
    const int count = static_cast<int>(pokerArr.size());
    const float s = cardScale();
    // Short steps below face-down cards, long ones below face-up cards.
    auto step = [&](int i) {
        return (!isSmall && showsFace(pokerArr[size_t(i - 1)]) ? backNextDisNormal : backNextDis) *
               s;
    };
    auto plainY = [&](int upTo) {
        float y = 0.f;
        for (int i = 1; i <= upTo; ++i) y -= step(i);
        return y;
    };
    const pf::Vec3 plain{0.f, plainY(index), -Zspace * static_cast<float>(index)};
    // A long column is squeezed: its face-up cards after the first share what is left of the
    // screen below it, above the dock (and the stock where it lies below).
    const float floor = gameController ? gameController->columnFloor(row) : 0.02f;
    const float room =
        GameController::hei_750 - GameController::card_hei - GameController::start_y - floor;
    const float span = std::abs(plainY(count - 1));
    if (span <= room) return plain;
    int f = 0;
    while (f < count && !showsFace(pokerArr[size_t(f)])) ++f;
    if (f >= count - 1 || index <= f) return plain;
    const float yf = plainY(f);
    const float c = (room - std::abs(yf)) / static_cast<float>(count - 1 - f);
    float y = yf;
    for (int i = f + 1; i <= index; ++i)
        y = showsFace(pokerArr[size_t(i)]) ? y - c * s : y - step(i);
    return {0.f, y, plain.z};
}

void Group::stayOriPos() {
    // Reverses goNextHighestDepth(): the draw orders return from 1000 + i to 100 + i, and the
    // column's z goes back to 0.
    for (size_t i = 0; i < pokerArr.size(); ++i)
        setOrderOnChild1(pokerArr[i], 100 + static_cast<int>(i));
    node().setLocalPosition({stayPos.x, stayPos.y, 0.f});
    resizePokers();
}

void Group::goNextHighestDepth() {
    for (size_t i = 0; i < pokerArr.size(); ++i)
        setOrderOnChild1(pokerArr[i], 1000 + static_cast<int>(i));
}

bool Group::isDragAbleAtIndex(int startIndex) const {
    return model::Rules::isRunFrom(TableBridge::Cards(*this), startIndex);
}

std::vector<Poker*> Group::getMoveCardsArray(int startIndex) const {
    // A negative index means the whole column; one past the end gives an empty list.
    if (startIndex < 0) startIndex = 0;
    if (startIndex >= static_cast<int>(pokerArr.size())) return {};
    return {pokerArr.begin() + startIndex, pokerArr.end()};
}

int Group::getLastMoveAbleIndex() const {
    return model::Rules::movableStart(TableBridge::Cards(*this));
}

std::vector<Poker*> Group::getLastMoveAbleArray() const {
    int i = getLastMoveAbleIndex();
    if (i < 0) return {};
    return getMoveCardsArray(i);
}

Poker* Group::getLastPoker() const {
    return pokerArr.empty() ? nullptr : pokerArr.back();
}

void Group::removeLastPoker() {
    if (!pokerArr.empty()) {
        Poker* last = pokerArr.back();
        if (GarbageManager::THIS) GarbageManager::THIS->DestroyCard(last);
        pokerArr.pop_back();
    }
    resizePokers();
}

std::vector<Poker*> Group::GetAllOpenCardsCards() const {
    std::vector<Poker*> out;
    for (Poker* p : pokerArr) {
        if (p->scaleType == "open") out.push_back(p);
    }
    return out;
}

void Group::OpenCardsAfterLoad() {
    for (size_t i = 0; i < pokerArr.size(); ++i) {
        Poker* p = pokerArr[i];
        if (!p->isOpen) continue;
        // Cleared first, so that open() meets the card as a closed one.
        p->isOpen = false;
        p->open(nullptr);
    }
}

int Group::tryRemoveCompletedCards(Del func) {
    funcAfterTryRemove = std::move(func);
    const int n = static_cast<int>(pokerArr.size());
    // The game model has said that the column's last thirteen cards completed a run.
    suitsArr.clear();
    if (n < model::kRunLength) return 0;

    GameController* gc = gameController;
    gc->isRemoving = true;
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(true, false);
    const int c = gc->completedCount;
    pf::Vec3 glow = gc->completeGlow ? gc->completeGlow->position() : pf::Vec3{};
    pf::Vec3 target{glow.x, glow.y - backNextDisNormal * 0.5f * static_cast<float>(c) * cardScale(),
                    0.f};
    for (int k = 1; k <= 13; ++k) {
        Poker* card = pokerArr[size_t(n - k)];
        suitsArr.push_back(card->_type);
        leavingIds_[size_t(k - 1)] = card->g_index;
        card->setPickable(false);
        // Above every column while it flies (each later card over the one before), until it
        // takes its place in the pile.
        if (card->cardTexture) card->cardTexture->setSortingOrder(3000 + k);
        const int arrival = k == 13 ? 1 : 0;
        motions()
            .move(card->node(), target, 0.15f)
            .ease(pf::Ease::Linear)
            .delay(0.05f * static_cast<float>(k))
            .onComplete([this, card, arrival] { comp(arrival, card); });
    }
    pokerArr.resize(size_t(n - 13));
    gc->completedCount += 1;
    return 1;
}

void Group::comp(int num, Poker* g) {
    GameController* gc = gameController;
    if (g->cardTexture) g->cardTexture->setSortingOrder(comp_depth + 100 * gc->completedCount);
    comp_depth += 1;
    if (num == 1) {
        if (Poker* last = getLastPoker()) last->open(nullptr);
        if (gc->undoManager) gc->undoManager->addCompletedRun(g, leavingIds_);
        // The game model has won: the window opens once every run has landed on the pile (a
        // deal may complete the last two at once; the first to land does not win alone).
        const bool allLanded = gc->undoManager && int(gc->undoManager->completeBigK_array.size()) ==
                                                      gc->game.position().completedRuns();
        if (gc->gameWon() && allLanded && gc->events.won) gc->events.won();
        restore();
        resizePokers();
        gc->isRemoving = false;
        // Its height in the pile, from the pile's place (where the first run lies).
        if (gc->events.runLanded && gc->completeGlow)
            gc->events.runLanded(g->node().position().y - gc->completeGlow->position().y);
        if (SoundManager::instance) {
            SoundManager::instance->PlayUISfx(SoundManager::instance->RowComplete);
            SoundManager::instance->PlayShuffle(false, false);
        }
    } else {
        g->fadeOutAlphaAndDistroy(0.3f, 0.3f, false);
    }
    if (funcAfterTryRemove) funcAfterTryRemove(&node());
}

void Group::update() {
    const bool highlight = gameManager && gameManager->cardsHightlight;
    const pf::Color white = pf::Color::white();
    if (!highlight) {
        // White is set again each frame, so switching the highlight off clears any grey left
        // behind.
        for (Poker* p : pokerArr) {
            if (p->cardTexture) p->cardTexture->setColor(white);
        }
        return;
    }
    // Face-up cards from which no run leads down to the exposed card are greyed.
    const int runFrom = model::Rules::runStart(TableBridge::Cards(*this));
    for (size_t k = 0; k < pokerArr.size(); ++k) {
        Poker* p = pokerArr[k];
        const bool movable = static_cast<int>(k) >= runFrom;
        // Closed cards stay white: with runFrom 3, open cards at 1 and 2 turn grey while a closed
        // one at 0 does not.
        if (p->cardTexture) p->cardTexture->setColor(!p->isOpen || movable ? white : cl);
    }
}

}  // namespace tf
