/*
 * Brings the table up at start and carries it through changes of screen size. start() reads the
 * stored preferences, or has firstRunSetUp() write the defaults, and then sets the card back, the
 * card size and the columns through layout_. A relayout reaches layout_ at once, while a routine
 * waits for tweens, drags, undo and the removal of runs to end before it settles the cards. The
 * table's measures are public statics, so the controller that holds the registration puts their
 * starting values back when it goes.
 */
#include "table/game_controller.h"

#include "platform/render/box_collider.h"
#include "platform/tween/tween_engine.h"
#include "table/animation_speed.h"
#include "table/deal_deck.h"
#include "table/game_flags.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"
#include "table/undo_log.h"

namespace tf {

// These starting values stand a second time in resetStatics(), so a change here must be made there
// too.
GameController* GameController::instance = nullptr;
float GameController::baseX = 0.f;
float GameController::baseY = 0.f;
float GameController::start_x = 0.16f;
float GameController::start_y = 0.62f;
float GameController::ori_card_wid = 1.f;
float GameController::ori_card_hei = 1.5f;
float GameController::card_wid = 1.f;
float GameController::card_hei = 1.5f;
float GameController::hei_750 = 7.5f;
float GameController::game_wid = 0.f;
float GameController::back_next_dis = 0.14f;
float GameController::back_next_dis_normal = 0.48f;

void GameController::resetStatics() {
    instance = nullptr;
    baseX = baseY = 0.f;
    start_x = 0.16f;
    start_y = 0.62f;
    ori_card_wid = 1.f;
    ori_card_hei = 1.5f;
    card_wid = 1.f;
    card_hei = 1.5f;
    hei_750 = 7.5f;
    game_wid = 0.f;
    back_next_dis = 0.14f;
    back_next_dis_normal = 0.48f;
}

GameController::~GameController() {
    // A controller that is no longer the registered one leaves the shared values alone, because
    // they now belong to its successor.
    if (instance == this) resetStatics();
}

void GameController::awake() {
    instance = this;
}

void GameController::relayout() {
    layout_.relayout();
    // A wait that is already pending serves this relayout too, since settle() runs after it; a
    // second routine would settle the cards twice.
    if (!settlePending_) startRoutine(settleWhenStill());
}

// After the tweens of the frame in which the last card landed: it is never drawn where the old
// layout would have put it.
pf::Routine GameController::settleWhenStill() {
    settlePending_ = true;
    // Null managers count as idle. If nothing is busy at the first test, the loop is skipped and
    // the cards settle without waiting for a frame.
    auto busy = [this] {
        return motions().anyRunning() || isRemoving || (gameManager && gameManager->isDrag) ||
               (undoManager && undoManager->isUnDoing);
    };
    while (busy()) co_await pf::NextFrame{};
    settlePending_ = false;
    layout_.settle();
}

void GameController::shakeCards(int column, int index) {
    if (column >= 0 && column < static_cast<int>(groupObjectArr.size()))
        input_.shake(*groupObjectArr[size_t(column)], index);
}

int GameController::playedLevelIndex() const {
    // levelOf() counts from 1 and this index from 0, so a deck of level 2 gives 1.
    return cardsInfo.empty() ? GetLevel() : DealDeck::levelOf(cardsInfo) - 1;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void GameController::start() {
    PlayerPrefs prefs(ctx());
    SoundManager::startMusic = true;
    if (bgBoxCollider) bgBoxCollider->setEnabled(false);
    canRestartGame = false;
    cardStyleId = prefs.GetInt(PrefKey::CardStyle);
    if (!Sc.empty()) cardStyleId = TableLayout::validIndex(cardStyleId, Sc.front().Cards.size());
    if (gameManager && !gameManager->DockIcons.empty()) {
        // Loops without end, so the handle is kept for destroyIconTween() to stop it.
        gameManager->newGameIconTween =
            tweens()
                .scale(*gameManager->DockIcons[0], pf::Vec3::all(1.2f), 0.5f)
                .loops(-1, pf::LoopType::Yoyo)
                .stepped(kPulseStep);
    }
    // firstRunSetUp() stores 1 under this key, which sends later starts into this branch.
    if (prefs.GetInt(PrefKey::FirstTimeGameRunn) != 0) {
        if (SoundManager::instance) SoundManager::instance->LoadSoundSettings();
        if (gameManager) gameManager->MixedSuit = prefs.StoredMixedSuit();
        level = prefs.StoredLevel();
        if (gameManager) gameManager->setInfoView();
        setBackground(prefs.GetInt(PrefKey::Bg));
        if (gameManager) {
            gameManager->cardsHightlight = prefs.GetBool(PrefKey::CardsHighlight);
            gameManager->hintAnimation = prefs.GetBool(PrefKey::HintAnimation);
        }
    } else {
        firstRunSetUp();
    }
    AnimationSpeed::apply(scene(), AnimationSpeed::stored(prefs));
    cardBackId = prefs.GetInt(PrefKey::CardBg);
    cardBackId = TableLayout::validIndex(cardBackId, cardBack.size());
    setCardBack(cardBackId);
    setCardsSize();
    createGroups();
    if (bgBoxCollider) bgBoxCollider->setCenter({0.f, dock_hei + dock_shadow_height, 0.f});
    SetBg();
}

bool GameController::firstRunSetUp() {
    PlayerPrefs prefs(ctx());
    if (events.firstRun) events.firstRun();
    level = 1;
    prefs.SetInt(PrefKey::Level, 1);
    prefs.SetBool(PrefKey::MixedSuit, false);
    prefs.SetFloat(PrefKey::SoundVolume, 1.f);
    prefs.SetFloat(PrefKey::MusicVolume, 0.f);
    if (SoundManager::instance) SoundManager::instance->LoadSoundSettings();
    prefs.SetBool(PrefKey::ScoreView, true);
    prefs.SetBool(PrefKey::TimeView, false);
    prefs.SetBool(PrefKey::MovesView, true);
    if (gameManager) gameManager->setInfoView();
    prefs.SetBool(PrefKey::CardsHighlight, false);
    prefs.SetBool(PrefKey::HintAnimation, false);
    // start() reads these two flags from the preferences in its other branch only, so the first
    // run sets them here as well.
    if (gameManager) {
        gameManager->cardsHightlight = false;
        gameManager->hintAnimation = false;
    }
    // Stored last: a run that ends before this line goes through the set-up again at the next
    // start.
    prefs.SetInt(PrefKey::FirstTimeGameRunn, 1);
    return true;
}

}  // namespace tf
