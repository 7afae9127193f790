/*
 * Plays the table from the keyboard: arrows move a focus over the columns and change how many
 * cards it takes, Enter picks that run up and puts it down. Each update first lets go of the state
 * if the mouse or the table takes over, then settles the focus against the cards as they now lie,
 * applies the keys and redraws the marks. While a run is lifted its cards stay in their column's
 * list; from_, index_ and held_ remember it, and column_ roams as the target until playMove
 * accepts the move or cancelLift returns the focus.
 */
#include "table/keyboard_play.h"

#include "model/move_choice.h"
#include "model/rules.h"
#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "table/card_marks.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/undo_log.h"

namespace tf {

Group* KeyboardPlay::column(int i) const {
    const auto& cols = gameController->groupObjectArr;
    return i >= 0 && i < static_cast<int>(cols.size()) ? cols[size_t(i)] : nullptr;
}

// True while keys must not act on the table. A missing flags object counts as guarded, and so does
// any column count but ten, which the wrap in moveFocus and the column scan in update rely on.
bool KeyboardPlay::guarded() const {
    const GameController* gc = gameController;
    const GameFlags* gm = gc ? gc->gameManager : nullptr;
    return !gm || gm->windIsActive() || gm->GamePaused || gm->isDrag || !gm->GameStarted ||
           gc->isRemoving || gc->gameWon() || gc->groupObjectArr.size() != 10 ||
           (gc->undoManager && gc->undoManager->isUnDoing);
}

// Claims the back key when it cancels a lift. The claim holds until update sees Escape up, so
// asking again during the same press still answers true.
bool KeyboardPlay::takeBackKey() {
    if (lifted_) {
        cancelLift();
        backTaken_ = true;
    }
    return backTaken_;
}

void KeyboardPlay::show(bool on) {
    shown_ = on;
    if (!on) cancelLift();
    placeMarks();
}

void KeyboardPlay::cancelLift() {
    if (!lifted_) return;
    lifted_ = false;
    GameController* gc = gameController;
    // A drag of the mouse may have taken the hand (and this column) over meanwhile.
    if (gc->gameManager && !gc->gameManager->isDrag) {
        // stayOriPos undoes pickUp's changes to the column's depth and draw order.
        gc->hand().release();
        if (Group* g = column(from_)) {
            g->restore();
            g->stayOriPos();
        }
    }
    held_.clear();
    column_ = from_;
    start_ = index_;
}

void KeyboardPlay::settleFocus() {
    if (lifted_) {
        // The picked-up run must still be what lies there.
        Group* g = column(from_);
        // Compares the card pointers in order, so a card added, removed or swapped in the run
        // since the pickup ends the lift. The size test comes first to keep begin() + index_
        // within the list.
        const bool same =
            g && index_ < static_cast<int>(g->pokerArr.size()) &&
            std::vector<Poker*>(g->pokerArr.begin() + index_, g->pokerArr.end()) == held_ &&
            g->isDragAbleAtIndex(index_);
        if (!same) cancelLift();
    }
    Group* g = column(column_);
    if (!g) return;
    const int size = static_cast<int>(g->pokerArr.size());
    const int longest = g->getLastMoveAbleIndex();
    // With eight cards and the longest run starting at 5, a start_ of -1, 3 or 8 becomes 5, while
    // 6 stays. A column with nothing movable leaves it negative.
    if (start_ < longest || start_ >= size || longest < 0) start_ = longest;
}

void KeyboardPlay::moveFocus(int step) {
    // Adding 10 keeps the remainder from going negative: from column 0 a step of -1 gives 9.
    column_ = (column_ + step + 10) % 10;
    start_ = -1;
    settleFocus();
}

void KeyboardPlay::growRun(int step) {
    Group* g = column(column_);
    if (lifted_ || !g || start_ < 0) return;
    // A longer run starts at a lower index, so a step of 1 moves the start back by one.
    const int next = start_ - step;
    if (next >= g->getLastMoveAbleIndex() && next < static_cast<int>(g->pokerArr.size()))
        start_ = next;
}

void KeyboardPlay::pickUp() {
    Group* g = column(column_);
    if (!g || start_ < 0 || !g->isDragAbleAtIndex(start_)) return;
    GameController* gc = gameController;
    lifted_ = true;
    from_ = column_;
    index_ = start_;
    held_ = g->getMoveCardsArray(start_);
    // Above the other columns, as a drag lifts them.
    const pf::Vec3 lp = g->node().localPosition();
    g->node().setLocalPosition({lp.x, lp.y, -0.5f});
    g->goNextHighestDepth();
    gc->hand().hold(held_);
    const int to =
        model::MoveChoice::bestTarget(gc->game.position(), from_, static_cast<int>(held_.size()));
    // The focus jumps to the suggested target, so a second Enter plays it; a negative answer
    // leaves it on the source column.
    if (to >= 0) column_ = to;
}

void KeyboardPlay::putDown() {
    GameController* gc = gameController;
    const int from = from_, index = index_, to = column_;
    if (to == from) {
        cancelLift();
        return;
    }
    gc->hand().release();
    // lifted_ and held_ are cleared once the move is accepted, so a refusal leaves the lift as it
    // was.
    if (gc->playMove(from, index, to)) {
        lifted_ = false;
        held_.clear();
        Group* g = column(to);
        start_ = g ? g->getLastMoveAbleIndex() : -1;
        return;
    }
    // Nowhere to go there: it stays in the hand.
    gc->hand().hold(held_);
    gc->shakeCards(from, index);
}

void KeyboardPlay::placeMarks() {
    CardMarks mark(marks);
    Group* g = shown_ ? column(column_) : nullptr;
    if (g) {
        const float s = gameController->card_scale;
        const auto& cards = g->pokerArr;
        if (cards.empty()) {
            mark.onEmpty(*g, s);
        } else if (lifted_ && column_ != from_) {
            // Where the run would go: the target's last card.
            mark.under(*cards.back(), s);
        } else if (!lifted_) {
            // With nothing movable the last card is marked, so the focus stays visible.
            const int first = start_ >= 0 ? start_ : static_cast<int>(cards.size()) - 1;
            for (size_t i = size_t(first); i < cards.size(); ++i) mark.under(*cards[i], s);
        }
    }
    mark.hideRest();
}

void KeyboardPlay::update() {
    if (!gameController) return;
    pf::Input& in = ctx().input;
    if (backTaken_ && !in.getKey(pf::Key::Escape)) backTaken_ = false;
    const bool left = in.getKeyDown(pf::Key::Left), right = in.getKeyDown(pf::Key::Right);
    const bool up = in.getKeyDown(pf::Key::Up), down = in.getKeyDown(pf::Key::Down);
    const bool enter = in.getKeyDown(pf::Key::Enter);
    if (!shown_ && !(left || right || up || down || enter)) return;
    // The mouse takes over.
    if (in.getMouseButtonDown(0)) {
        if (shown_) show(false);
        return;
    }
    if (guarded()) {
        // A pause or an undo leaves the lift in place; an active window or a mouse drag ends it.
        if (lifted_ &&
            (gameController->gameManager->windIsActive() || gameController->gameManager->isDrag))
            cancelLift();
        if (shown_ && gameController->gameManager->windIsActive()) show(false);
        if (shown_) placeMarks();
        return;
    }
    if (!shown_) {
        // The first key only shows where the focus is.
        shown_ = true;
        for (int c = 0; c < 10; ++c) {
            if (column(c)->getLastMoveAbleIndex() >= 0) {
                column_ = c;
                break;
            }
        }
        start_ = -1;
        settleFocus();
        placeMarks();
        return;
    }
    if (!shown_) return;
    // The cards may have changed since the last frame, so the focus is settled before a key uses
    // start_ or the held run.
    settleFocus();
    if (left) moveFocus(-1);
    if (right) moveFocus(1);
    if (up) growRun(1);
    if (down) growRun(-1);
    if (enter) {
        if (lifted_) {
            putDown();
        } else {
            pickUp();
        }
    }
    placeMarks();
}

}  // namespace tf
