/*
 * Clears the static pointers and the one flag named here, so that a scene built later in the same
 * process does not find the previous scene's objects. Nothing is deleted: whoever owns the objects
 * still has to destroy them, and reset() just forgets them. GameController clears its own statics
 * through resetStatics().
 */
#include "app/game_statics.h"

#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "shell/change_background_window.h"
#include "shell/change_card_bg.h"
#include "shell/change_card_texture.h"
#include "shell/new_game_window.h"
#include "shell/settings_manager.h"
#include "shell/tutorial_manager.h"
#include "state/ad_manager.h"
#include "state/no_more_moves_canvas.h"
#include "state/save_system.h"
#include "state/statistics_window.h"
#include "state/timer.h"
#include "state/win_window.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/sound_manager.h"

namespace tf {

void GameStatics::reset() {
    GameController::resetStatics();
    GarbageManager::THIS = nullptr;
    DealManager::Instance = nullptr;
    UndoManager::instance = nullptr;
    HintManager::instance = nullptr;
    SaveSystem::Instance = nullptr;
    Timer::instnace = nullptr;
    SoundManager::instance = nullptr;
    // A flag rather than a pointer: left true, it would carry over into the next scene.
    SoundManager::startMusic = false;
    WinWindow::instance = nullptr;
    NoMoreMovesCanvas::instance = nullptr;
    NewGameWindow::instance = nullptr;
    TutorialManager::instance = nullptr;
    SettingsManager::instance = nullptr;
    AdManager::instance = nullptr;
    StatisticsWindow::instance = nullptr;
    ChangeBackgroundWindow::instance = nullptr;
    ChangeCardBg::instance = nullptr;
    ChangeCardTexture::instance = nullptr;
}

}  // namespace tf
