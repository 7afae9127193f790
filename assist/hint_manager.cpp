/*
 * Takes hints from request to display: a search on the game model fills hintArr, and
 * start_show_hint shows its entries one at a time. Each hint ends in hint1StepCompleted, which
 * queues a pause, and delayComp then asks for the next one. Two styles share this cycle, chosen by
 * the hintAnimation flag: pooled copies of the run that fly, or a light-up of the cards' own
 * materials. When the search finds nothing, an empty column, the stock or the no-more-moves window
 * is offered instead. stopHintAction breaks the cycle at any point, and start_show_hint calls it
 * before each new hint.
 */
#include "assist/hint_manager.h"

#include <algorithm>
#include <cmath>

#include "assist/undo_manager.h"
#include "model/hint_search.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/material_tween.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/animation_speed.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/sound_manager.h"
#include "table/wait_extantion.h"

namespace tf {

// Null until awake runs and again once that object is destroyed, so code that reads it has to
// allow for null.
HintManager* HintManager::instance = nullptr;

namespace {

constexpr const char* kFade = pf::Material::kNegativeFade;

// Takes a pointer to member rather than a clip, so that the clip is read only once a sound manager
// is known to exist.
void playUi(const pf::AudioClip* SoundManager::*clip) {
    if (SoundManager* sm = SoundManager::instance) sm->PlayUISfx(sm->*clip);
}

}  // namespace

void HintManager::awake() {
    instance = this;
    // The copies fly in the columns' coordinate space.
    if (hint_mc && gameController) hint_mc->setParent(&gameController->node(), true);
}

// A quarter second per table unit, capped at 1 second, with short hops raised to 0.6 so that they
// can be followed. Distance 1 gives 0.25 and becomes 0.6, distance 3 gives 0.75, and distance 10
// gives 2.5 and becomes 1.
float HintManager::flightTime(float distance) {
    float t = 0.25f * distance;
    if (t > 1.f) {
        t = 1.f;
    } else if (t < 0.5f) {
        t = 0.6f;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// Search

// The searches run on the table model; what they find is handed back as the scene's cards.

void HintManager::listHints(std::vector<hint>& out) const {
    if (!gameController) {
        out.clear();
        return;
    }
    // The model and the scene must agree here, because column numbers and run lengths from the
    // model index straight into the scene's columns. found_ is scratch space shared by the
    // searches that come through here, so its contents last only until the next one.
    model::HintSearch::list(gameController->game.position(), found_);
    const std::vector<Group*>& groups = gameController->groupObjectArr;
    // Kept from request to request, so that after the first nothing is allocated.
    out.resize(size_t(found_.size()));
    for (int n = 0; n < found_.size(); ++n) {
        const model::Hint& m = found_[n];
        const Group* src = groups[size_t(m.from)];
        hint& h = out[size_t(n)];
        h.i = m.from;
        // The run is the tail of the column: with 7 cards and a count of 3, the cards at indexes
        // 4, 5 and 6 are taken, top card first. The pointers are borrowed from the column.
        h.moveList.assign(src->pokerArr.end() - m.count, src->pokerArr.end());
        // The target's last card is read without a test, so this relies on the search naming only
        // target columns that hold a card.
        h.theLast = groups[size_t(m.to)]->getLastPoker()->node().localPosition();
        h.K = m.to;
    }
}

std::vector<hint> HintManager::getHintArray() const {
    std::vector<hint> out;
    listHints(out);
    return out;
}

bool HintManager::checkForEmptyGroups() const {
    return gameController && model::HintSearch::hasEmptyColumn(gameController->game.position());
}

std::vector<Poker*> HintManager::biggestMoveAbleArray() const {
    if (!gameController) return {};
    const model::HintSearch::ColumnRun best =
        model::HintSearch::biggestMovableRun(gameController->game.position());
    // A negative column means that no run was found, and the result is then empty.
    if (best.column < 0) return {};
    const std::vector<Poker*>& cards =
        gameController->groupObjectArr[size_t(best.column)]->pokerArr;
    return {cards.end() - best.count, cards.end()};
}

pf::SpriteRenderer* HintManager::emptyGroup() const {
    if (!gameController) return nullptr;
    const int c = model::HintSearch::lastEmptyColumn(gameController->game.position());
    if (c < 0) return nullptr;
    const Group* g = gameController->groupObjectArr[size_t(c)];
    return g->empty_glow ? g->empty_glow->get<pf::SpriteRenderer>() : nullptr;
}

bool HintManager::pokerDeall() const {
    return gameController && model::HintSearch::stockHasDeal(gameController->game.position());
}

// ---------------------------------------------------------------------------------------------
// Display

void HintManager::GetHint() {
    if (gameController && (gameController->isRemoving || gameController->gameWon())) return;
    // While an undo flies its cards back, the game model already holds them where they land and
    // the scene's columns do not: its hints would name cards the columns do not have yet.
    if (undoManager && undoManager->isUnDoing) return;
    // start_show_hint advances the index before it reads it, so -1 makes the new list begin at
    // entry 0.
    currentHintIndex = -1;
    searchHints();
    start_show_hint();
}

bool HintManager::showMove(int from, int count, int to) {
    GameController* gc = gameController;
    if (!gc || gc->isRemoving || gc->gameWon()) return false;
    const std::vector<Group*>& groups = gc->groupObjectArr;
    const int columns = static_cast<int>(groups.size());
    // The move comes from outside the hint search, so each index and the count are checked before
    // the columns are read.
    if (from < 0 || from >= columns || to < 0 || to >= columns || from == to) return false;
    const std::vector<Poker*>& src = groups[size_t(from)]->pokerArr;
    if (count < 1 || count > static_cast<int>(src.size())) return false;
    hint h;
    h.i = from;
    h.K = to;
    h.moveList.assign(src.end() - count, src.end());
    // Onto an empty column the run lands where a column's first card lies.
    const Poker* last = groups[size_t(to)]->getLastPoker();
    // showFlight aims one step below theLast. For an empty column that step is added here
    // beforehand, so the two cancel: at card scale 1, 0.48 - 0.48 = 0, the column's own origin.
    h.theLast = last ? last->node().localPosition()
                     : pf::Vec3{0.f, backNextDisNormal * gc->card_scale, 0.f};
    // The list is replaced by this single move, so the cycle shows it once and then ends.
    hintArr.assign(1, std::move(h));
    currentHintIndex = -1;
    start_show_hint();
    return isHintting;
}

void HintManager::showDeal() {
    if (!gameController || !pokerDeall()) return;
    stopHintAction();
    suggestStock();
    playUi(&SoundManager::hint2);
    if (gameManager && !gameManager->notbarActive)
        gameManager->ShowNotification(this, kAskForMoreCards);
}

void HintManager::start_show_hint() {
    // Tested here as well as in GetHint, because delayComp comes back after a pause, when a drag
    // or an undo may have begun.
    if ((undoManager && undoManager->isUnDoing) || (gameManager && !gameManager->GameStarted) ||
        (gameManager && gameManager->isDrag)) {
        return;
    }
    // Must come before the new hint is set up: it kills the tweens and returns the copies of the
    // previous one, and it may clear isHintting, which is set again below.
    stopHintAction();
    ++currentHintIndex;
    hintLength = static_cast<int>(hintArr.size());
    if (currentHintIndex >= 0 && currentHintIndex < hintLength) {
        isHintting = true;
        const hint& h = hintArr[size_t(currentHintIndex)];
        if (gameManager && gameManager->hintAnimation) {
            showFlight(h);
        } else {
            showPulse(h);
        }
        playUi(&SoundManager::hint);
        return;
    }
    // The cycle has shown its last hint.
    if (hintLength > 0) return;
    suggestWithoutHint();
}

void HintManager::showFlight(const hint& h) {
    GameController* gc = gameController;
    const std::vector<Group*>& groups = gc->groupObjectArr;
    if (!hint_mc || h.moveList.empty() || h.i < 0 || h.K < 0 ||
        h.i >= static_cast<int>(groups.size()) || h.K >= static_cast<int>(groups.size())) {
        return;
    }
    const pf::Vec3 src = groups[size_t(h.i)]->node().localPosition();
    const pf::Vec3 dst = groups[size_t(h.K)]->node().localPosition();
    const pf::Vec3 c = h.moveList.front()->node().localPosition();
    // The carrier starts on the run's top card, one zSpace off the column, and the copies are laid
    // out relative to it, so one tween on the carrier moves the whole run.
    hint_mc->setLocalPosition({src.x, src.y + c.y, src.z - zSpace});

    const float step = backNextDisNormal * gc->card_scale;
    GarbageManager* pool = GarbageManager::THIS;
    // Without a pool no copies are made, but the carrier still flies, so its completion still
    // drives the cycle.
    for (size_t k = 0; pool && k < h.moveList.size(); ++k) {
        Poker* card = h.moveList[k];
        Poker* copy = pool->GetCardToInstantiate(card);
        if (!copy) continue;
        // A press goes through the copy to the table: the copy goes back to the pool at the
        // press, and nothing may be read from it after.
        copy->setPickable(false);
        const int order = 2000 + static_cast<int>(k);
        if (copy->cardTexture) copy->cardTexture->setSortingOrder(order);
        copy->node().setParent(hint_mc, true);
        copy->node().setLocalScale(card->node().localScale());
        const float fk = static_cast<float>(k);
        // Rebuilds the column's fan below the carrier. At card scale 1 the third card (k = 2) sits
        // at y -0.96 and z -0.2.
        copy->node().setLocalPosition({0.f, -step * fk, -zSpace * fk});
        if (copy->Glow) {
            copy->Glow->setActive(true);
            if (auto* r = copy->Glow->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
        }
        allHintCardCopyArray.push_back(copy);
    }

    // The run's top card lands one step below the target's last card, in the same space as the
    // carrier. With that card at y -0.96 in its column and a step of 0.48, it lands 1.44 below the
    // column's origin.
    const pf::Vec3 target{dst.x, h.theLast.y + dst.y - step, dst.z - zSpace};
    const pf::Vec3 from = hint_mc->localPosition();
    // Cards in a hint fly at the table's speed, but never at once: the hint would not show.
    hintDistance = flightTime(std::hypot(target.x - from.x, target.y - from.y)) /
                   std::min(scene().motionSpeed(), AnimationSpeed::kFast);
    pf::Tween flight = tweens()
                           .localMove(*hint_mc, target, hintDistance)
                           .ease(pf::Ease::InOutSine)
                           .onComplete([this] { hint1StepCompleted(); });
    tweensToKillArr.push_back(flight);
}

// Lights the run's cards together for 0.6 seconds, then the target's last card for 0.4. These
// sequences are not in tweensToKillArr, so stopHintAction does not kill them; it clears
// canShowHint, which their completion tests.
void HintManager::showPulse(const hint& h) {
    const std::vector<Group*>& groups = gameController->groupObjectArr;
    if (h.K < 0 || h.K >= static_cast<int>(groups.size())) return;
    Poker* last = groups[size_t(h.K)]->getLastPoker();
    for (Poker* card : h.moveList) {
        if (!card->cardTexture) continue;
        canShowHint = true;
        pf::Sequence seq = tweens().sequence();
        seq.append(pf::materialFloat(tweens(), card->cardTexture->material(), kFade, 1.f, 0.4f));
        seq.append(pf::materialFloat(tweens(), card->cardTexture->material(), kFade, 0.f, 0.2f));
        if (last && last->cardTexture) {
            seq.append(
                pf::materialFloat(tweens(), last->cardTexture->material(), kFade, 1.f, 0.2f));
            seq.append(
                pf::materialFloat(tweens(), last->cardTexture->material(), kFade, 0.f, 0.2f));
        }
        // Runs once per lit card, so a run of three queues three pauses. The first pause to end
        // calls start_show_hint, which kills the others, and the cycle moves on by one hint.
        seq.onComplete([this] {
            if (canShowHint) hint1StepCompleted();
        });
    }
}

// Returns the sequence so that a caller can hang a further step on its end.
pf::Tween HintManager::lightUp(pf::Material& m, float up, float down) {
    pf::Sequence seq = tweens().sequence();
    seq.append(pf::materialFloat(tweens(), m, kFade, 1.f, up));
    seq.append(pf::materialFloat(tweens(), m, kFade, 0.f, down));
    return seq;
}

void HintManager::suggestWithoutHint() {
    const bool flight = gameManager && gameManager->hintAnimation;
    if (!flight && checkForEmptyGroups()) {
        playUi(&SoundManager::hint);
        for (Poker* card : biggestMoveAbleArray()) {
            if (!card->cardTexture) continue;
            lightUp(card->cardTexture->material(), 0.4f, 0.2f).onComplete([this] {
                // The empty column is looked up again when the card's light-up ends, since the
                // table may have changed in the meantime.
                if (pf::SpriteRenderer* glow = emptyGroup()) lightUp(glow->material(), 0.4f, 0.2f);
            });
        }
        return;
    }
    if (!pokerDeall()) {
        if (showNoMoreMoves) showNoMoreMoves();
        return;
    }
    suggestStock();
    playUi(&SoundManager::hint2);
    if (gameManager && !gameManager->notbarActive)
        gameManager->ShowNotification(this, kAskForMoreCards);
}

// Needs a gameController; both callers come here only after pokerDeall, which is false without
// one.
void HintManager::suggestStock() {
    Poker* top = nullptr;
    for (Poker* p : gameController->backArr) {
        if (p->node().activeSelf()) {
            top = p;
            break;
        }
    }
    if (!top) return;
    const bool flight = gameManager && gameManager->hintAnimation;
    if (!flight) {
        if (top->cardTexture) lightUp(top->cardTexture->material(), 0.4f, 0.2f);
        return;
    }
    // One glow at a time: pokerGlow stays set until the wait below has hidden the glow, so a
    // second request in that second changes nothing.
    if (pokerGlow || !top->Glow) return;
    pf::SpriteRenderer* glow = top->Glow->get<pf::SpriteRenderer>();
    if (!glow) return;
    pokerGlow = true;
    pokerGlowRenderer = glow;
    glow->setEnabled(true);
    glow->setSortingOrder(395);
    top->Glow->setActive(true);
    WaitExtantion::Wait(this, 1.f, [this] {
        if (pokerGlowRenderer) pokerGlowRenderer->node().setActive(false);
        pokerGlowRenderer = nullptr;
        pokerGlow = false;
    });
    tweens().shake(top->node(), 0.4f, 0.25f, 10, 90.f, false, true);
}

void HintManager::hint1StepCompleted() {
    if (gameManager && gameManager->hintAnimation && !isHintting) return;
    for (Poker* copy : allHintCardCopyArray) {
        if (copy) copy->fadeOutAlphaAndDistroy(0.3f, 0.3f, true);
    }
    pf::Tween pause = delay_mc ? tweens().localMove(*delay_mc, pf::Vec3{0.f, 0.f, 0.f}, 0.4f)
                               : tweens().wait(0.4f);
    pause.delay(0.5f).ease(pf::Ease::Linear).onComplete([this] { delayComp(); });
    // Listed with the flight so that stopHintAction can kill the pause too; otherwise the next
    // hint would appear after a stop.
    tweensToKillArr.push_back(pause);
}

void HintManager::delayComp() {
    // With two hints, the pauses after index 0 and index 1 both pass this test. The second call
    // raises the index to 2, where start_show_hint finds no entry and stops.
    if (currentHintIndex < hintLength) {
        start_show_hint();
    } else {
        isHintting = false;
    }
}

// Can be called with nothing on show: both lists are then empty and only canShowHint is written.
void HintManager::stopHintAction() {
    canShowHint = false;
    while (!tweensToKillArr.empty()) {
        pf::Tween t = tweensToKillArr.front();
        t.pause();
        t.kill();
        tweensToKillArr.erase(tweensToKillArr.begin());
        isHintting = false;
    }
    GarbageManager* pool = GarbageManager::THIS;
    while (!allHintCardCopyArray.empty()) {
        Poker* p = allHintCardCopyArray.front();
        // A copy that faded has gone back to the pool on its own and may be lent again by
        // now; only one still on the carrier is ours to return.
        const bool inUse =
            pool && std::find(pool->pokerInUseList.begin(), pool->pokerInUseList.end(), p) !=
                        pool->pokerInUseList.end();
        // The in-use test comes first on purpose: the copy is looked into only when the pool still
        // lists it.
        if (inUse && p->node().parent() == hint_mc) pool->DestroyCard(p);
        allHintCardCopyArray.erase(allHintCardCopyArray.begin());
    }
}

}  // namespace tf
