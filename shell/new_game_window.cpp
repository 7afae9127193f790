/*
 * Starts a game by button name: a new deal, a replay or the saved game. gameBtn() runs startGame()
 * and then closes the window, while AtStart() runs it at launch without opening the window. A
 * start first settles the game being left, while its flags still stand, and then resets them for
 * the new one. A new deal or a load also raises gameShuffled, which onClosed() reads to wake the
 * dock.
 */
#include "shell/new_game_window.h"

#include "assist/hint_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "platform/ui/text.h"
#include "state/ad_manager.h"
#include "state/game_manager.h"
#include "state/save_system.h"
#include "state/streaks.h"
#include "state/timer.h"
#include "state/winnable_deals.h"
#include "table/deal_deck.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"

namespace tf {

NewGameWindow* NewGameWindow::instance = nullptr;

NewGameWindow::NewGameWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = false,
                   .pauses = true,
                   .fadeIn = 0.3f,
                   .armsBackKey = true,
                   .removalGuard = true,
                   .stopsHintOnClose = true}) {}

void NewGameWindow::show() {
    // From the drop that wins until the win window opens, the game is over and not left.
    const GameController* gc = tableController();
    // The game controller knows of the win before GameWin is raised, and in that gap the window
    // stays shut. Once GameWin is set it opens again.
    if (gc && gc->gameWon() && gameManager && !gameManager->GameWin) return;
    PopupWindow::show();
}

void NewGameWindow::afterOpening() {
    const bool started = gameManager && gameManager->GameStarted;
    if (NewGameWindowTxt)
        NewGameWindowTxt->setText(started ? "current game progress will loss !"
                                          : "Start new game !");
    if (loadSaveGameBtn)
        loadSaveGameBtn->setActive(services.saveSystem && services.saveSystem->canLoadGame());
    if (ReplayBtn) ReplayBtn->setActive(tableController() && tableController()->canRestartGame);
    if (dealNumberTxt) {
        const GameController* gc = tableController();
        // The grade in the caption is worked out from the cards themselves, so the number is
        // hidden until there are cards to grade.
        const bool dealt = gc && gc->canRestartGame && !gc->cardsInfo.empty();
        dealNumberTxt->node().setActive(dealt);
        if (dealt)
            dealNumberTxt->setText(
                DealDeck::gradedCaption(gc->deckNumber, DealDeck::levelOf(gc->cardsInfo),
                                        gc->game.mixedSuit()));
    }
    if (newDealCaption)
        newDealCaption->setText(winnableDeals && winnableDeals->wanted() ? "New Winnable Deal"
                                                                         : "New Deal");
}

void NewGameWindow::offerAdvertisement() {
    if (!AdManager::available()) return;
    try {
        AdManager::instance->ShowInt();
    } catch (...) {
        // The game starts all the same.
    }
}

void NewGameWindow::clickAndStopClock(bool newDeal, bool pressed) {
    if (pressed && SoundManager::instance)
        SoundManager::instance->PlayUISfx(SoundManager::instance->click);
    // A new deal's clock reads zero until its first move; a resumed game's keeps the last time.
    if (Timer* timer = services.timer) newDeal ? timer->ResetTimer() : timer->StopTimer();
}

void NewGameWindow::countAbandonedGame() {
    GameController* gc = tableController();
    PlayerPrefs prefs(ctx());
    // Must run while firstMove and GameWin still describe the old game: one without a move, or
    // already won, is not a loss. Clearing firstMove keeps a second start from counting the same
    // game twice.
    if (gameManager && gameManager->firstMove && !gameManager->GameWin) {
        // Under the level of the cards being left, whatever the settings now choose.
        prefs.Increment(PlayerPrefs::LevelKey(PrefKey::GamesLost, gc ? gc->playedLevelIndex() : 0));
        Streaks::lost(prefs, gc ? gc->playedLevelIndex() : 0);
        gameManager->firstMove = false;
    }
    // The level the player has chosen takes hold here, after the loss is booked.
    // chooseWinnableDeal() relies on it when it asks for a deal of gc->level.
    if (gc) gc->level = prefs.StoredLevel();
}

void NewGameWindow::prepareStartedGame(bool saveGame) {
    if (hintManager) hintManager->stopHintAction();
    if (gameManager) gameManager->GameWin = false;
    if (GameController* gc = tableController()) {
        gc->canRestartGame = true;
        gc->saveGame = saveGame;
    }
    // Tells onClosed() that a game has begun and the dock may wake.
    gameShuffled = true;
}

void NewGameWindow::chooseWinnableDeal() {
    GameController* gc = tableController();
    // Zero means that no number was chosen. A number set by dealNumber() is kept, even when
    // winnable deals are wanted. The controller is used untested because startGame() has already
    // checked it.
    if (gc->chosenDeckNumber != 0 || !winnableDeals || !winnableDeals->wanted()) return;
    const bool mixed = PlayerPrefs(ctx()).StoredMixedSuit();
    if (const std::optional<WinnableDeals::Deal> d =
            winnableDeals->take(gc->level, mixed, winnableDeals->wantedGrade())) {
        // The certified deal is passed on as a chosen number, the same way as one the player
        // typed.
        gc->chosenDeckNumber = d->number;
    } else if (gameManager) {
        // chosenDeckNumber stays zero here and the new deal goes ahead without a certified number;
        // the player is told so.
        gameManager->ShowNotification(gameManager, WinnableDeals::kNoneReady);
    }
}

void NewGameWindow::dealNumber(int64_t number) {
    GameController* gc = tableController();
    if (!gc) return;
    // Set before gameBtn(), since the deal is made inside that call.
    gc->chosenDeckNumber = number;
    gameBtn("RandomShuffle");
    // Refused while a run leaves the table: the number is not kept for a later deal.
    gc->chosenDeckNumber = 0;
}

int NewGameWindow::storedAtStart(const PlayerPrefs& prefs) {
    const int choice = prefs.GetInt(PrefKey::AtStart);
    // An unknown stored value falls back to kShowTable, so a 7 reads as 0. The settings window
    // uses the result as an index into its buttons and needs it to stay within 0 to 2.
    return choice == kResumeSaved || choice == kNewDeal ? choice : kShowTable;
}

void NewGameWindow::AtStart() {
    const int choice = storedAtStart(PlayerPrefs(ctx()));
    bool started = false;
    // With no game to load, this choice starts nothing; it does not turn into a new deal.
    if (choice == kResumeSaved && services.saveSystem && services.saveSystem->canLoadGame()) {
        started = startGame("LoadLastSavedGame", false);
    } else if (choice == kNewDeal) {
        started = startGame("RandomShuffle", false);
    }
    // The window never opened, so its closing cannot wake the dock.
    if (started) wakeDock();
}

void NewGameWindow::gameBtn(const std::string& btn) {
    if (startGame(btn)) hide();
}

bool NewGameWindow::startGame(const std::string& btn, bool pressed) {
    GameController* gc = tableController();
    GameFlags* gm = gameManager;
    // Checked once for all three branches and for the helpers they call. An unknown name also
    // returns false, before anything has been changed.
    if (!gc || !gm) return false;
    if (btn == "RandomShuffle") {
        if (!gc->isRemoving) {
            if (pressed) offerAdvertisement();
            if (gc->bgBoxCollider) gc->bgBoxCollider->setEnabled(true);
            gm->destroyIconTween();
            clickAndStopClock(true, pressed);
            gm->TimerStart = false;
            gm->GameStarted = false;
            // The order of these four calls matters. The loss is counted before
            // prepareStartedGame() clears GameWin, the level is refreshed before a winnable deal
            // is sought for it, and the deal's number has to be in place when createNewGame()
            // runs.
            countAbandonedGame();
            prepareStartedGame(false);
            chooseWinnableDeal();
            gc->createNewGame(false);
        }
    } else if (btn == "Replay") {
        if (pressed) offerAdvertisement();
        clickAndStopClock(true, pressed);
        gm->TimerStart = false;
        gm->GameStarted = false;
        gc->saveGame = false;
        // Runs while GameWin is still up, so replaying a game that was won adds no loss. No
        // winnable deal is sought in this branch, as the cards are to be the same ones.
        countAbandonedGame();
        gc->createNewGame(true);
        gm->GameWin = false;
        gc->canRestartGame = true;
    } else if (btn == "LoadLastSavedGame") {
        if (pressed) offerAdvertisement();
        if (gc->bgBoxCollider) gc->bgBoxCollider->setEnabled(true);
        gm->destroyIconTween();
        clickAndStopClock(false, pressed);
        gm->TimerStart = false;
        gm->GameStarted = false;
        countAbandonedGame();
        // The saveGame flag is raised before the load begins, where the other two branches lower
        // it.
        prepareStartedGame(true);
        if (services.saveSystem) services.saveSystem->loadSavedGame();
    } else {
        return false;
    }
    return true;
}

void NewGameWindow::onClosed() {
    // Nothing in this class lowers gameShuffled again, so later closings wake the dock too.
    // Closing the window before any game has started leaves the dock as it was.
    if (gameShuffled) wakeDock();
}

void NewGameWindow::wakeDock() {
    if (!gameManager) return;
    for (size_t i = 0; i < gameManager->dockBtn.size(); ++i) {
        pf::CanvasGroup* b = gameManager->dockBtn[i];
        // Slot 2 keeps the state it has, and empty slots are passed over. Making the others
        // interactable also lets the hint, undo and redo keys through, since KeyboardShortcuts
        // tests the same buttons.
        if (i == 2 || !b) continue;
        pf::fade(tweens(), *b, 1.f, 0.f);
        b->setInteractable(true);
    }
}

}  // namespace tf
