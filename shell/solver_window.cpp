/*
 * Puts the finder's verdict on the table into words and buttons, and carries out the player's
 * choice once the window has closed. Opening asks the finder, and each update polls its answer,
 * redrawing only when the state or the look-back count has changed. A button that acts on the
 * table only notes its choice in then_ and hides the window; onClosed then reads that choice.
 * Asking for more thinking is the exception: it acts at once and the window stays open.
 */
#include "shell/solver_window.h"

#include "assist/solution_player.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "table/deal_deck.h"
#include "table/game_controller.h"
#include "table/game_flags.h"
#include "table/sound_manager.h"

namespace tf {

SolverWindow::SolverWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = false,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = true}) {}

// Refuses to open without a finder, with no cards dealt or after a win. afterOpening and onClosed
// use finder unchecked, so they rely on this guard.
void SolverWindow::show() {
    const GameController* gc = tableController();
    if (!finder || !gc || gc->cardsCreatedArr.empty() || gc->gameWon()) return;
    if (player) player->stop();
    PopupWindow::show();
}

void SolverWindow::afterOpening() {
    then_ = Then::Nothing;
    shown_ = SolutionFinder::State::Idle;
    // A count of -1 differs from any count of 0 or more, so the first refresh draws even while the
    // state is still Idle.
    shownLookedBack_ = -1;
    if (const GameController* gc = tableController(); gc && dealTxt)
        dealTxt->setText(DealDeck::caption(gc->deckNumber, DealDeck::levelOf(gc->cardsInfo)));
    finder->ask();
    refresh();
}

std::string SolverWindow::detail(const SolutionFinder::Answer& a) {
    using S = SolutionFinder::State;
    auto undos = [](int n) { return std::to_string(n) + (n == 1 ? " undo" : " undos"); };
    switch (a.state) {
        case S::Idle:
        case S::Waiting:
        case S::Solving:
            return "Every card counts, the face-down ones and the stock too.";
        case S::LookingBack:
            return "Looking back through your moves: " + undos(a.lookedBack) + " so far.";
        case S::Winnable:
            return "A winning line of " + std::to_string(a.moves) +
                   (a.moves == 1 ? " move" : " moves") + " from here.";
        case S::Lost:
            // With undosBack at 0 no way back was found, and lookedBack tells how far the search
            // went: 3 and 0 here give "3 undos lead back", 0 and 5 give "within the last 5 undos".
            if (a.undosBack > 0)
                return undos(a.undosBack) + (a.undosBack == 1 ? " leads" : " lead") +
                       " back to a winnable position.";
            if (a.lookedBack == 0) return "And there is no move to undo.";
            return "No winnable position within the last " + undos(a.lookedBack) + ".";
        case S::Undecided:
            // Whole seconds, rounded down: a count of 2500 reads as 2.
            return "That is no verdict: " + std::to_string(a.thought.count() / 1000) +
                   " seconds were not enough to search this table through.";
    }
    return {};
}

void SolverWindow::refresh() {
    using S = SolutionFinder::State;
    const SolutionFinder::Answer& a = finder->answer();
    if (a.state == shown_ && a.lookedBack == shownLookedBack_) return;
    shown_ = a.state;
    shownLookedBack_ = a.lookedBack;
    const char* verdict = kThinking;
    if (a.state == S::Winnable) verdict = kCanWin;
    // LookingBack already says no win: the present position is lost and only the way back is still
    // being searched.
    if (a.state == S::Lost || a.state == S::LookingBack) verdict = kNoWin;
    if (a.state == S::Undecided) verdict = kNoVerdict;
    if (verdictTxt) verdictTxt->setText(verdict);
    if (detailTxt) detailTxt->setText(detail(a));
    const bool way = a.state == S::Winnable;
    const bool back = a.state == S::Lost && a.undosBack > 0;
    if (nextMoveBtn) nextMoveBtn->setActive(way);
    if (watchBtn) watchBtn->setActive(way);
    if (undoBtn) undoBtn->setActive(back);
    const bool more = a.state == S::Undecided;
    if (thinkBtn) thinkBtn->setActive(more);
    if (back && undoCaption)
        undoCaption->setText("Undo " + std::to_string(a.undosBack) +
                             (a.undosBack == 1 ? " Move" : " Moves"));
    // Room for the buttons only when there are some, or may be.
    const bool thinking = a.state == S::Idle || a.state == S::Waiting || a.state == S::Solving;
    if (Popup && fullHeight > 0.f) {
        pf::Node& panel = Popup->node();
        // LookingBack falls through to shortHeight; the panel grows to undoHeight if the search
        // ends with a way back.
        const float h = way || thinking ? fullHeight : back || more ? undoHeight : shortHeight;
        panel.setSizeDelta({panel.sizeDelta().x, h});
    }
}

void SolverWindow::update() {
    PopupWindow::update();
    if (finder) refresh();
}

void SolverWindow::windowBtn(const std::string& btn) {
    if (btn == "NextMove") {
        then_ = Then::NextMove;
    } else if (btn == "WatchItWin") {
        then_ = Then::Watch;
    } else if (btn == "UndoBack") {
        then_ = Then::UndoBack;
    } else if (btn == "KeepThinking") {
        if (SoundManager::instance) SoundManager::instance->PlayUISfx(SoundManager::instance->click);
        finder->keepThinking();
        refresh();
        return;
    } else {
        // An unknown name neither clicks nor closes the window.
        return;
    }
    if (SoundManager::instance) SoundManager::instance->PlayUISfx(SoundManager::instance->click);
    hide();
}

void SolverWindow::onClosed() {
    const Then then = then_;
    // Copied before cancel, so takeBack does not depend on what cancel leaves in the answer.
    const int undos = finder->answer().undosBack;
    then_ = Then::Nothing;
    // No one waits for an answer any more.
    if (finder->working()) finder->cancel();
    if (then == Then::NextMove) {
        finder->showNextMove();
    } else if (then == Then::Watch && player) {
        // The finder may have no line to give; then nothing is played.
        if (std::optional<std::vector<model::Move>> line = finder->lineFromHere())
            player->play(finder->table(), std::move(*line), finder->mixedSuits());
    } else if (then == Then::UndoBack && player) {
        player->takeBack(undos);
    }
}

}  // namespace tf
