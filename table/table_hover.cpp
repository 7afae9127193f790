/*
 * Each frame compares the pointer and the table with what was marked last, and redraws the marks
 * only when something differs. The landing mark for held cards is settled first. Then, if the
 * pointer moved, the run under it is looked up and outlined, while a still pointer can only lose
 * its outline. The outline is remembered by column, start index, first card, that card's position
 * and the column's size, so any change to these shows that it is stale.
 */
#include "table/table_hover.h"

#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/tween/tween_engine.h"
#include "table/card_marks.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/group.h"
#include "table/hint_control.h"
#include "table/poker.h"
#include "table/undo_log.h"

namespace tf {

void TableHover::update() {
    if (!gameController || !gameController->gameManager) return;
    // Comes before the still-pointer return below: a drag can end without the pointer moving, and
    // its mark must go then too.
    markLanding();
    const pf::Vec2 p = ctx().input.mousePosition();
    const bool moved = p != pointer_;
    pointer_ = p;
    if (!moved) {
        // A still pointer sees only the table change under it.
        if (column_ >= 0 && (busy() || !outlineHolds())) outline(-1, -1);
        return;
    }
    // Both stay -1 when the table is busy or the interface is under the pointer, so the comparison
    // below clears an outline left from before.
    int column = -1, start = -1;
    if (!busy() && !GameController::IsPointerOverUIObject()) runUnderPointer(column, start);
    if (column != column_ || start != start_ || !outlineHolds()) outline(column, start);
}

bool TableHover::busy() const {
    GameController& gc = *gameController;
    const GameFlags& gm = *gc.gameManager;
    const pf::Input& in = ctx().input;
    return !in.mousePresent() || in.getMouseButton(0) || !gm.GameStarted || gm.GamePaused ||
           gm.isDrag || gm.windIsActive() || gc.hand().holding() || gc.isRemoving || gc.gameWon() ||
           (gc.undoManager && gc.undoManager->isUnDoing) ||
           (gc.hintManager && gc.hintManager->isHintting) || gc.motions().anyRunning();
}

void TableHover::runUnderPointer(int& column, int& start) const {
    const GameController& gc = *gameController;
    if (!gc.cam) return;
    const pf::BoxCollider* hit =
        pf::BoxCollider::pick(scene(), *gc.cam, ctx().input.mousePosition());
    const Poker* card = hit ? hit->node().get<Poker>() : nullptr;
    if (!card || !card->isCharacter || !card->isOpen) return;
    if (card->row < 0 || card->row >= static_cast<int>(gc.groupObjectArr.size())) return;
    const Group& g = *gc.groupObjectArr[size_t(card->row)];
    const int i = card->column;
    // A card's row is its table column and its column is its index there. Both must lead back to
    // this very card, or it is not outlined.
    if (i < 0 || i >= static_cast<int>(g.pokerArr.size()) || g.pokerArr[size_t(i)] != card) return;
    if (!g.isDragAbleAtIndex(i)) return;
    column = card->row;
    start = i;
}

bool TableHover::outlineHolds() const {
    if (column_ < 0) return true;
    const Group& g = *gameController->groupObjectArr[size_t(column_)];
    // The size is compared first, which keeps start_ within the column. With 6 cards outlined from
    // index 4, a seventh card landing makes the sizes differ and the outline is dropped.
    return g.pokerArr.size() == size_ && g.pokerArr[size_t(start_)] == first_ &&
           first_->node().position() == firstAt_;
}

void TableHover::outline(int column, int start) {
    CardMarks mark(runMarks);
    column_ = column;
    start_ = start;
    first_ = nullptr;
    if (column >= 0) {
        const Group& g = *gameController->groupObjectArr[size_t(column)];
        const float s = gameController->card_scale;
        for (size_t i = size_t(start); i < g.pokerArr.size(); ++i) mark.under(*g.pokerArr[i], s);
        first_ = g.pokerArr[size_t(start)];
        firstAt_ = first_->node().position();
        size_ = g.pokerArr.size();
    }
    mark.hideRest();
}

void TableHover::markLanding() {
    GameController& gc = *gameController;
    int column = -1;
    bool fits = false;
    const Poker* on = nullptr;
    if (gc.gameManager->isDrag && gc.memoryGroup) {
        const TableInput::DropTarget t = gc.dropTarget();
        if (t.column >= 0 && t.column != gc.memoryGroup->row) {
            column = t.column;
            fits = t.fits;
            on = gc.groupObjectArr[size_t(column)]->getLastPoker();
        }
    }
    // The last card is compared as well, since it can change while the column and the fit stay the
    // same.
    if (column == land_ && fits == landFits_ && on == landOn_) return;
    land_ = column;
    landFits_ = fits;
    landOn_ = on;
    // Both sets are opened although one is used at most, so that going from fitting to not fitting
    // hides the other set's mark.
    CardMarks yes(landMark), no(refuseMark);
    if (column >= 0) {
        CardMarks& mark = fits ? yes : no;
        const float s = gc.card_scale;
        if (on) {
            mark.under(*on, s);
        } else {
            mark.onEmpty(*gc.groupObjectArr[size_t(column)], s);
        }
    }
    yes.hideRest();
    no.hideRest();
}

}  // namespace tf
