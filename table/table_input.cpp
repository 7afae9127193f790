/*
 * Turns the mouse into moves: a press picks a run, holding carries it, and a release either drops
 * it on the nearest column or, if the pointer hardly moved, sends it to the best target. The run
 * in hand is shared through the controller: memoryGroup is its column, dargStartIndex its first
 * index, dragList its cards, and isDrag says it is held. Drags and automatic moves both end in
 * drop(), where the game model plays the move before any card changes column. The hand's state is
 * therefore cleared only after the drop has used it.
 */
#include "table/table_input.h"

#include <cmath>

#include "model/move_choice.h"
#include "model/position.h"
#include "model/rules.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/event_system.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/group.h"
#include "table/hint_control.h"
#include "table/player_prefs.h"
#include "table/poker.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"
#include "table/table_bridge.h"
#include "table/undo_log.h"
#include "table/undo_move.h"

namespace tf {

// Without a controller or an event system the pointer counts as being on the table.
bool TableInput::IsPointerOverUIObject() {
    if (!GameController::instance) return false;
    pf::EventSystem* es = pf::EventSystem::current(GameController::instance->scene());
    return es && es->isPointerOverInterface();
}

pf::Vec3 TableInput::pointerWorld() const {
    if (!gc_.cam) return {};
    pf::Vec2 p = gc_.ctx().input.mousePosition();
    return gc_.cam->screenToWorldPoint({p.x, p.y, 0.f});
}

void TableInput::update() {
    GameFlags* gm = gc_.gameManager;
    if (!gm) return;
    pf::Input& in = gc_.ctx().input;
    if (in.getKey(pf::Key::Escape) && gm->canEscape && gm->GameStarted && !gm->windIsActive()) {
        if (gc_.events.backKey) gc_.events.backKey();
        return;
    }
    // Nothing to do without a press: the interface need not be searched for the pointer.
    if (!in.getMouseButtonDown(0) && !in.getMouseButton(0) && !in.getMouseButtonUp(0)) return;
    const bool overUI = IsPointerOverUIObject();
    // A drag under way goes on over the interface unless the game is paused, so letting go there
    // still ends it.
    if (gc_.isRemoving || gc_.gameWon() || (overUI && !gm->isDrag) || (gm->GamePaused && overUI))
        return;
    if (in.getMouseButtonDown(0)) {
        const double now = gc_.ctx().time.realtimeSinceStartup();
        // The second press of a double click is swallowed, or it would act on whatever the first
        // tap's move left under the pointer. The time is then reset to -1, so a third quick press
        // counts as a new one.
        swallowed_ = lastTapTime_ >= 0.0 && now - lastTapTime_ <= kDoubleClick &&
                     (in.mousePosition() - lastTapAt_).length() <= kTapSlop;
        lastTapTime_ = -1.0;
        if (!swallowed_) press();
    }
    // The whole press is skipped, holding and release included, until the button comes up.
    if (swallowed_) {
        if (in.getMouseButtonUp(0)) swallowed_ = false;
        return;
    }
    // Once the pointer has strayed past the slop the press is a drag for good; coming back does
    // not make it a tap again.
    if (tapping_ && (in.mousePosition() - pressAt_).length() > kTapSlop) tapping_ = false;
    if (in.getMouseButton(0) && gm->isDrag) hold();
    if (in.getMouseButtonUp(0)) release();
}

void TableInput::press() {
    GameFlags* gm = gc_.gameManager;
    if (!gc_.cam) return;
    pf::BoxCollider* hit =
        pf::BoxCollider::pick(gc_.scene(), *gc_.cam, gc_.ctx().input.mousePosition());
    if (!hit) return;
    const bool undoing = gc_.undoManager && gc_.undoManager->isUnDoing;
    if (hit == gc_.bgBoxCollider) {
        if (!gm->firstMove) return;
        gc_.bgBoxCollider->setCenter(
            gm->DockVis ? pf::Vec3{0.f, gc_.dock_hei + gc_.dock_shadow_height, 0.f} : pf::Vec3{});
        gm->setDockVisible(gm->DockVis);
        if (gc_.hintManager) {
            gc_.hintManager->stopHintAction();
            gc_.hintManager->isHintting = false;
        }
        return;
    }
    Poker* card = hit->node().get<Poker>();
    if (!card) return;
    // Cards dealt to the columns have isCharacter set; a press on one without it asks for a deal.
    if (!card->isCharacter) {
        if (!undoing && gc_.dealManager) gc_.dealManager->deal();
        return;
    }
    // Leaves before tapping_ is set, so the release of such a press is not taken for a tap.
    if (!card->isOpen || undoing) return;
    if (gc_.hintManager) {
        gc_.hintManager->stopHintAction();
        gc_.hintManager->isHintting = false;
    }
    tapping_ = true;
    pressAt_ = gc_.ctx().input.mousePosition();
    card->isDown = true;
    if (gc_.memoryGroup) gc_.memoryGroup->stayOriPos();
    if (card->row < 0 || card->row >= static_cast<int>(gc_.groupObjectArr.size())) return;
    gc_.memoryGroup = gc_.groupObjectArr[size_t(card->row)];
    // Set even when the run cannot be lifted: a tap on it still needs the column and index to
    // shake it.
    gc_.dargStartIndex = card->column;
    if (gc_.memoryGroup->isDragAbleAtIndex(gc_.dargStartIndex)) {
        pf::Vec3 p = pointerWorld();
        // hold() places the card at the pointer minus this offset. With the pointer at y 2.0, the
        // card at 1.5 and a scaled rise of 0.1, the offset is 0.4 and the card hangs at 1.6.
        pf::Vec3 c = card->node().position();
        // Held a little above where it lay.
        gc_.offset = {p.x - c.x, p.y - c.y - HandLook::kRise * gc_.card_scale};
        pf::Vec3 lp = gc_.memoryGroup->node().localPosition();
        gc_.memoryGroup->node().setLocalPosition({lp.x, lp.y, -0.5f});
        gc_.memoryGroup->goNextHighestDepth();
        // The run stays in the column's pokerArr while it is held, so a drop that fails needs only
        // restore() to lay it back.
        gc_.dragList = gc_.memoryGroup->getMoveCardsArray(gc_.dargStartIndex);
        if (!gc_.dragList.empty()) {
            gm->isDrag = true;
            gc_.hand().hold(gc_.dragList);
            if (SoundManager::instance)
                SoundManager::instance->PlayGameSfx(SoundManager::instance->cardClick, false);
        }
    } else {
        gm->isDrag = false;
    }
}

void TableInput::hold() {
    pf::Vec3 p = pointerWorld();
    // The first card follows the pointer and card i hangs i scaled steps below it. Each keeps its
    // own z, so their overlap does not change.
    for (size_t i = 0; i < gc_.dragList.size(); ++i) {
        pf::Node& n = gc_.dragList[i]->node();
        float z = n.position().z;
        n.setPosition(
            {p.x - gc_.offset.x,
             p.y - gc_.offset.y -
                 GameController::back_next_dis_normal * static_cast<float>(i) * gc_.card_scale,
             z});
    }
    gc_.hand().follow();
}

// Needs dragList to hold exactly the source's cards from start to the end, at least one. If the
// model refuses the move, the source is laid out again and nothing else changes.
void TableInput::drop(Group& source, int start, Group& target) {
    std::vector<Poker*>& moved = gc_.dragList;
    Poker* first = moved.front();
    // The game model plays the move (a redo plays its step again); the cards show what it did.
    const model::Move asked =
        model::Move::run(source.row, target.row, static_cast<int>(moved.size()));
    // A redo takes its step from the model's history; playing it as a new move would not be the
    // same step.
    const bool redo = gc_.undoManager && gc_.undoManager->redoing();
    const std::optional<model::Move> played = redo ? gc_.game.redo() : gc_.game.play(asked);
    if (!played) {
        source.restore();
        return;
    }
    const model::Move& move = *played;
    // Cuts the source down to its first start cards: 8 cards with start 5 leave 5, and the 3 in
    // dragList go to the target.
    while (static_cast<int>(source.pokerArr.size()) > start && !source.pokerArr.empty())
        source.pokerArr.pop_back();
    source.restore();
    source.resizePokers();
    target.addPokers(moved);
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->shuffle, false);
    if (Poker* sl = source.getLastPoker()) sl->open(nullptr);
    // The model says whether the run is complete, not the cards. While isRemoving is set, update()
    // and playMove() turn moves away.
    const bool completed = move.completedIn(target.row);
    if (completed) {
        target.tryRemoveCompletedCards(nullptr);
        gc_.isRemoving = true;
    }
    if (gc_.gameManager) gc_.gameManager->followScore(true);
    gc_.completedInfoArr.push_back(first->_type);
    if (gc_.undoManager) gc_.undoManager->can_undo = true;
}

// Plays a move without a drag and returns false, with nothing changed, when it cannot be made. The
// flight is a duration; zero or less leaves the cards at their new places at once.
bool TableInput::playMove(int from, int index, int to, float flight) {
    GameFlags* gm = gc_.gameManager;
    const int columns = static_cast<int>(gc_.groupObjectArr.size());
    if (!gm || gm->isDrag || gc_.isRemoving || gc_.gameWon() || from < 0 || from >= columns ||
        to < 0 || to >= columns)
        return false;
    if (gc_.undoManager && gc_.undoManager->isUnDoing) return false;
    if (gc_.dealManager && gc_.dealManager->landingRun()) return false;
    Group& source = *gc_.groupObjectArr[size_t(from)];
    Group& target = *gc_.groupObjectArr[size_t(to)];
    // The run reaches to the column's end: index 5 of 8 cards moves 3, and index 8 gives 0 and is
    // refused.
    const int count = static_cast<int>(source.pokerArr.size()) - index;
    if (index < 0 || count < 1 || !gc_.game.canPlay(model::Move::run(from, to, count)))
        return false;
    if (gc_.hintManager) {
        gc_.hintManager->stopHintAction();
        gc_.hintManager->isHintting = false;
    }
    gc_.dragList = source.getMoveCardsArray(index);
    // As a press on the run's first card marks it.
    gc_.dragList.front()->isDown = true;
    std::vector<pf::Vec3> was;
    for (Poker* p : gc_.dragList) {
        // Taken before the flight is ended, so the new flight starts where the player sees the
        // card.
        was.push_back(p->node().position());
        // Still flying to the place it leaves: it has arrived.
        p->endFlight();
    }
    gc_.memoryGroup = &source;
    gc_.dargStartIndex = index;
    drop(source, index, target);
    source.stayOriPos();
    // The cards still on the target fly there from where they lay; a run they completed flies
    // to the pile on its own.
    for (size_t k = 0; k < gc_.dragList.size(); ++k) {
        Poker* p = gc_.dragList[k];
        // A card with another parent has left with a completed run, and a second flight would pull
        // it off its way.
        if (p->node().parent() != &target.node() || flight <= 0.f) continue;
        // The landing place must be read before the card is put back at its old position for the
        // flight.
        const pf::Vec3 at = p->node().localPosition();
        p->node().setPosition(was[k]);
        p->fly(gc_.motions().localMove(p->node(), at, flight).ease(pf::Ease::OutQuad));
    }
    gc_.dragList.clear();
    return true;
}

// Lays a held run back without playing anything. The tap and the hand are reset even when no drag
// is on; the column stays in memoryGroup.
void TableInput::dropHeldCards() {
    GameFlags* gm = gc_.gameManager;
    tapping_ = false;
    gc_.hand().release();
    if (!gm || !gm->isDrag) return;
    if (Group* source = gc_.memoryGroup) {
        source->restore();
        source->stayOriPos();
    }
    gm->isDrag = false;
    gc_.dragList.clear();
}

bool TableInput::tapToMove() const {
    // Tapping to move is on until another value has been stored.
    return PlayerPrefs(gc_.ctx()).GetInt(PrefKey::TapToMove, 1) == 1;
}

void TableInput::shake(Group& column, int index) {
    const float strength = 0.06f * gc_.card_scale;
    for (Poker* p : column.getMoveCardsArray(index)) {
        // About its place, not about where a flight or an earlier shake has it now.
        p->endFlight();
        p->fly(gc_.motions().shake(p->node(), 0.3f, strength, 24, 30.f, false, true));
    }
}

void TableInput::tapMove() {
    GameFlags* gm = gc_.gameManager;
    Group* source = gc_.memoryGroup;
    const int index = gc_.dargStartIndex;
    // Nothing moved: the lifted cards lie down where they were first.
    dropHeldCards();
    if (!source || gm->isDrag) return;
    const int count = static_cast<int>(source->pokerArr.size()) - index;
    const model::Position& table = gc_.game.position();
    const int to = source->isDragAbleAtIndex(index)
                       ? model::MoveChoice::bestTarget(table, source->row, count)
                       : -1;
    // The run shakes when it cannot be lifted, when it has no target, and also when playMove()
    // refuses, as it does while a deal is landing a run.
    if (to < 0 || !playMove(source->row, index, to, kFlight)) shake(*source, index);
}

// Picks the column nearest to the first held card, by horizontal distance alone, then asks the
// model whether the run fits there. Column -1 means nothing is held.
TableInput::DropTarget TableInput::dropTarget() const {
    DropTarget t;
    const GameFlags* gm = gc_.gameManager;
    const Group* source = gc_.memoryGroup;
    if (gc_.dragList.empty() || !gm || !gm->isDrag || !source) return t;
    const float fx = gc_.dragList.front()->node().position().x;
    for (size_t i = 0; i < gc_.groupObjectArr.size(); ++i) {
        const float d = std::abs(fx - gc_.groupObjectArr[i]->node().position().x);
        // A tie keeps the column further left in the list: a card at x 1 between columns at 0 and
        // 2 goes to the first.
        if (t.column < 0 || d < t.distance) {
            t.column = static_cast<int>(i);
            t.distance = d;
        }
    }
    if (t.column < 0) return t;
    // No column fits while a deal is landing a run, whatever the model says of the move.
    const bool landing = gc_.dealManager && gc_.dealManager->landingRun();
    t.fits = !landing && gc_.game.canPlay(model::Move::run(source->row, t.column,
                                                           static_cast<int>(gc_.dragList.size())));
    return t;
}

void TableInput::release() {
    GameFlags* gm = gc_.gameManager;
    const bool tap = tapping_;
    // Cleared before the early return below, so no tap is carried over to a later release.
    tapping_ = false;
    if ((gc_.undoManager && gc_.undoManager->isUnDoing) ||
        (gc_.hintManager && gc_.hintManager->isHintting))
        return;
    if (tap && gc_.memoryGroup && tapToMove()) {
        // The spot is that of the press but the time is that of the release, so the double-click
        // span runs from letting go. Both are noted whether the tap moves the run or shakes it.
        lastTapAt_ = pressAt_;
        lastTapTime_ = gc_.ctx().time.realtimeSinceStartup();
        tapMove();
        return;
    }
    gc_.hand().release();
    gc_.minDis = 100000000.f;
    // Reads isDrag and dragList, which is why both are cleared only at the end. A column found
    // here also means that memoryGroup is not null.
    const DropTarget t = dropTarget();
    if (t.column >= 0) {
        gc_.closedIndex = t.column;
        gc_.minDis = t.distance;
        Group* source = gc_.memoryGroup;
        if (t.fits) {
            drop(*source, gc_.dargStartIndex, *gc_.groupObjectArr[size_t(t.column)]);
        } else {
            source->restore();
        }
        source->stayOriPos();
    }
    gm->isDrag = false;
    gc_.dragList.clear();
}

}  // namespace tf
