#include "state/win_window.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/services/url_opener.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/ad_manager.h"
#include "shell/new_game_window.h"
#include "shell/sound_manager.h"
#include "state/game_manager.h"
#include "state/player_prefs.h"
#include "state/timer.h"
#include "table/game_controller.h"

namespace tf {

WinWindow* WinWindow::instance = nullptr;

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
    if (gameManager) {
        gameManager->GameWin = true;
        gameManager->firstMove = false;
        gameManager->GamePaused = true;
    }
    if (GameController::instance) GameController::instance->canRestartGame = false;
    if (Window) Window->setActive(true);
    if (Popup) {
        tweens().fade(*Popup, 1.f, 0.1f);
        tweens().scale(Popup->node(), pf::Vec3::one(), 0.25f);
    }
    updateStatistics();
}

void WinWindow::updateStatistics() {
    PlayerPrefs prefs(ctx());
    const int N = GameController::instance ? GameController::instance->GetLevel() : 0;
    const int score = gameManager ? gameManager->currentScore : 0;
    const int moves = gameManager ? gameManager->currentMoves : 0;
    prefs.Increment(PlayerPrefs::LevelKey("GamesWon", N));

    if (YourScore) YourScore->setText(std::to_string(score));
    const std::string highKey = PlayerPrefs::LevelKey("HighScore", N);
    if (prefs.GetInt(highKey) < score) prefs.SetInt(highKey, score);
    if (HighScore) HighScore->setText(std::to_string(prefs.GetInt(highKey)));

    if (YourMoves) YourMoves->setText(std::to_string(moves));
    const std::string movesKey = PlayerPrefs::LevelKey("BestMoves", N);
    const int bestMoves = prefs.GetInt(movesKey);
    if (bestMoves != 0 && moves < bestMoves) {
        if (BestMoves) BestMoves->setText(std::to_string(moves));
        prefs.SetInt(movesKey, moves);
    } else if (bestMoves != 0) {
        if (BestMoves) BestMoves->setText(std::to_string(bestMoves));
    } else {
        prefs.SetInt(movesKey, moves);
        if (BestMoves) BestMoves->setText(std::to_string(moves));
    }

    float t = 0.f;
    if (Timer* timer = Timer::instnace) {
        timer->StopTimer();
        timer->Save();
        t = timer->Currenttime;
    }
    if (YourTime) YourTime->setText(Timer::GetTimerText(t));
    const std::string timeKey = PlayerPrefs::LevelKey("BestTime", N);
    const float bestTime = prefs.GetFloat(timeKey);
    if (bestTime != 0.f && t < bestTime) {
        if (BestTime) BestTime->setText(Timer::GetTimerText(t));
        prefs.SetFloat(timeKey, t);
    } else if (bestTime != 0.f) {
        if (BestTime) BestTime->setText(Timer::GetTimerText(bestTime));
    } else {
        prefs.SetFloat(timeKey, t);
        if (BestTime) BestTime->setText(Timer::GetTimerText(t));
    }
}

void WinWindow::footerBtn(const std::string& btn) {
    if (btn == "NewGameBtn") {
        if (SoundManager::instance)
            SoundManager::instance->PlayGameSfx(SoundManager::instance->click, false);
        if (NewGameWindow::instance) NewGameWindow::instance->show();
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
    tweens().fade(*Popup, 0.f, 0.1f);
    tweens().scale(Popup->node(), {0.f, 0.f, 0.f}, 0.25f).onComplete([this] {
        if (Window) Window->setActive(false);
        node().setActive(false);
    });
}

}  // namespace tf
