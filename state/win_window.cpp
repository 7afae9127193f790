/*
 * Runs the end of a won game. show() starts the sound and fireworks and launches winRoutine(),
 * which waits, gives the ad its turn, then records the win and opens the panel. The record step
 * must come before showResults(), which reads the level's records back from the preferences and
 * picks its texts by the watched_ flag set there. GameWin guards the recording, so it can also be
 * called before the panel opens without counting a game twice. hideWindow() undoes the display and
 * leaves the statistics alone.
 */
#include "state/win_window.h"

#include "assist/popup_window.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/services/url_opener.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "platform/ui/text.h"
#include "state/ad_manager.h"
#include "state/game_manager.h"
#include "state/statistics_window.h"
#include "state/streaks.h"
#include "state/timer.h"
#include "table/deal_deck.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"
#include "table/watched_game.h"

namespace tf {

WinWindow* WinWindow::instance = nullptr;

// Null until gameManager is set, and whenever it has no controller, so the callers here test the
// result before using it.
GameController* WinWindow::table() const {
    return gameManager ? gameManager->gameController : nullptr;
}

void WinWindow::show() {
    node().setActive(true);
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->FireWorks, false);
    if (winVfx) {
        winVfx->node().setActive(true);
        winVfx->play();
    }
    startRoutine(winRoutine());
}

pf::Routine WinWindow::winRoutine() {
    co_await pf::WaitSeconds{3.0};
    if (AdManager::available()) {
        try {
            AdManager::instance->ShowInt();
        } catch (...) {
            // The panel opens all the same.
        }
    }
    if (SoundManager::instance)
        SoundManager::instance->PlayGameSfx(SoundManager::instance->PopupIn, false);
    if (gameManager) gameManager->GamePaused = true;
    if (GameController* gc = table()) gc->canRestartGame = false;
    // Returns at once if the win was already recorded during the wait; watched_ then still holds
    // what that earlier call found.
    recordWin();
    if (Window) Window->setActive(true);
    if (Popup) {
        pf::fade(tweens(), *Popup, 1.f, 0.1f);
        tweens().scale(Popup->node(), pf::Vec3::one(), 0.25f);
    }
    showResults();
}

void WinWindow::recordWin() {
    // GameWin is the once-only latch: a second pass would add another win and extend the streak
    // again.
    if (!gameManager || gameManager->GameWin) return;
    // Set ahead of the watched branch, so a watched game is latched too.
    gameManager->GameWin = true;
    gameManager->firstMove = false;
    PlayerPrefs prefs(ctx());
    // Zero-based level index used in the preference keys; showResults() adds 1 where a level
    // number is needed. Without a table it falls back to 0.
    const int N = table() ? table()->playedLevelIndex() : 0;
    watched_ = table() && WatchedGame::marked(prefs, table()->cardsInfo);
    if (watched_) {
        // Played, which its first move counted; not won, and not lost either.
        Streaks::lost(prefs, N);
        // Stopped here because the return below skips the timer block further down; the panel then
        // shows a clock that no longer runs.
        if (Timer* timer = Timer::instnace) timer->StopTimer();
        return;
    }
    const int score = gameManager->currentScore;
    const int moves = gameManager->currentMoves;
    prefs.Increment(PlayerPrefs::LevelKey(PrefKey::GamesWon, N));
    Streaks::won(prefs, N);
    // Records compare strictly; 0 stands for none yet (the best score keeps any higher one).
    const std::string highKey = PlayerPrefs::LevelKey(PrefKey::HighScore, N);
    if (prefs.GetInt(highKey) < score) prefs.SetInt(highKey, score);
    const std::string movesKey = PlayerPrefs::LevelKey(PrefKey::BestMoves, N);
    const int bestMoves = prefs.GetInt(movesKey);
    // With 0 stored, 120 moves become the record; a later 130 leaves it, 110 replaces it, and
    // another 110 writes nothing.
    if (bestMoves == 0 || moves < bestMoves) prefs.SetInt(movesKey, moves);
    float t = 0.f;
    if (Timer* timer = services.timer) {
        // Stopped before it is saved and read, so the saved time, the one compared with the record
        // and the one on the panel agree.
        timer->StopTimer();
        timer->Save();
        t = timer->Currenttime;
    }
    const std::string timeKey = PlayerPrefs::LevelKey(PrefKey::BestTime, N);
    const float bestTime = prefs.GetFloat(timeKey);
    if (bestTime == 0.f || t < bestTime) prefs.SetFloat(timeKey, t);
}

// The game's figures beside its level's records, which recordWin has already brought up to
// date with this game.
void WinWindow::showResults() {
    PlayerPrefs prefs(ctx());
    if (titleTxt) titleTxt->setText(watched_ ? kWatchedTitle : kWonTitle);
    if (noteTxt) {
        noteTxt->setText(kWatchedNote);
        noteTxt->node().setActive(watched_);
    }
    if (Popup && panelHeight > 0.f) {
        pf::Node& panel = Popup->node();
        // Computed from the fixed panelHeight, not the current size, so repeated openings don't
        // add up: a panelHeight of 600 gives 670 with the note and 600 again without it.
        panel.setSizeDelta({panel.sizeDelta().x, panelHeight + (watched_ ? kNoteHeight : 0.f)});
    }
    const int N = table() ? table()->playedLevelIndex() : 0;
    if (YourScore) YourScore->setText(std::to_string(gameManager ? gameManager->currentScore : 0));
    // Beside a win that was not counted, the records may not be set yet.
    const int won = prefs.GetInt(PlayerPrefs::LevelKey(PrefKey::GamesWon, N));
    if (HighScore)
        HighScore->setText(StatisticsWindow::scoreRecord(
            prefs.GetInt(PlayerPrefs::LevelKey(PrefKey::HighScore, N)), won));
    if (YourMoves) YourMoves->setText(std::to_string(gameManager ? gameManager->currentMoves : 0));
    if (BestMoves)
        BestMoves->setText(StatisticsWindow::movesRecord(
            prefs.GetInt(PlayerPrefs::LevelKey(PrefKey::BestMoves, N))));
    if (YourTime)
        YourTime->setText(
            Timer::GetTimerText(services.timer ? services.timer->Currenttime : 0.f));
    if (BestTime)
        BestTime->setText(StatisticsWindow::timeRecord(
            prefs.GetFloat(PlayerPrefs::LevelKey(PrefKey::BestTime, N))));
    if (dealTxt && table())
        dealTxt->setText(
            DealDeck::gradedCaption(table()->deckNumber, N + 1, table()->game.mixedSuit()));
}

// Acts on the two button names below and ignores other text. The rate button leaves this window
// open.
void WinWindow::footerBtn(const std::string& btn) {
    if (btn == "NewGameBtn") {
        if (SoundManager::instance)
            SoundManager::instance->PlayGameSfx(SoundManager::instance->click, false);
        if (newGameWindow) newGameWindow->show();
        hideWindow();
    } else if (btn == "RateBtn") {
        if (SoundManager::instance)
            SoundManager::instance->PlayGameSfx(SoundManager::instance->click, false);
        if (ctx().urls && !storePageUrl.empty()) ctx().urls->open(storePageUrl);
    }
}

void WinWindow::hideWindow() {
    if (winVfx) winVfx->node().setActive(false);
    if (!Popup) {
        if (Window) Window->setActive(false);
        node().setActive(false);
        return;
    }
    pf::fade(tweens(), *Popup, 0.f, 0.1f);
    // The nodes are switched off only when the 0.25 second shrink ends; doing it at once would
    // hide the panel before the animation could be seen. Without a Popup there is nothing to
    // animate, so the branch above does it immediately.
    tweens().scale(Popup->node(), {0.f, 0.f, 0.f}, 0.25f).onComplete([this] {
        if (Window) Window->setActive(false);
        node().setActive(false);
    });
}

}  // namespace tf
