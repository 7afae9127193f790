/*
 * Keeps the top bar, the dock, the notification bar and the counts of games played and lost. start
 * counts the launch, may ask for a store review, fades the scene in and slides the dock into
 * place. setGame prepares the bar for a new game; the first SetScorenMoves after it starts the
 * clock and counts the game as played. From then on firstMove marks a game that counts as lost if
 * the app quits before a win.
 */
#include "state/game_manager.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/internet_monitor.h"
#include "platform/services/store_review.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "state/streaks.h"
#include "state/timer.h"
#include "state/win_window.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"
#include "table/wait_extantion.h"

namespace tf {

std::string GameManager::FormatN0(int value) {
    // Widened before abs because the smallest int has no positive counterpart in an int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[size_t(i)]);
        const int left = n - 1 - i;
        // A comma follows a digit when a multiple of three digits is left: in 1250 three are left
        // after the 1, giving "1,250".
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return value < 0 ? "-" + out : out;
}

int GameManager::levelIndex() const {
    return gameController ? gameController->playedLevelIndex() : 0;
}

float GameManager::dockSlide() const {
    // Takes the screen as 7.5 units high, twice 3.75: a height of 1500 gives a slide of 300.
    return 1.5f * ctx().screenSize.y / (2.f * 3.75f);
}

void GameManager::start() {
    PlayerPrefs prefs(ctx());
    const int n = prefs.Increment(PrefKey::LunchCounter);
    lunchCounter = n;
    if (n >= 2 && ctx().internet && ctx().internet->isReachable()) startRoutine(reviewRoutine());
    if (Fade) {
        pf::UIImage* fade = Fade;
        tweens()
            .value([fade] { return fade->color().a; },
                   [fade](float a) { fade->setColor(fade->color().withAlpha(a)); }, 0.f, 0.3f)
            .onComplete([this] {
                Fade->node().setActive(false);
                if (Moves) Moves->setActive(true);
                if (Score) Score->setActive(true);
            });
    }
    for (size_t i = 0; i < dockBtn.size(); ++i) {
        if (i != 0 && i != 2 && dockBtn[i]) dockBtn[i]->setAlpha(0.3f);
    }
    // Taken before the first slide. Both the shown and the hidden place are measured from this
    // fixed point, so repeated slides do not add up.
    if (Dock) dockPos = Dock->position();
    setDockVisible(true);
}

// Asks for a review in two steps, each awaited: the request yields a ticket, and the launch uses
// it. A missing service or a failed request ends the routine quietly. _playReviewInfo holds the
// request while the launch runs.
pf::Routine GameManager::reviewRoutine() {
    _reviewManager = ctx().review;
    if (!_reviewManager) co_return;
    std::shared_ptr<pf::ReviewOperation> request = _reviewManager->requestReviewFlow();
    if (!request) co_return;
    co_await pf::WaitUntil{&request->done};
    if (request->error) co_return;
    _playReviewInfo = request;
    std::shared_ptr<pf::ReviewOperation> launch = _reviewManager->launchReviewFlow(request->ticket);
    if (launch) co_await pf::WaitUntil{&launch->done};
    _playReviewInfo.reset();
}

void GameManager::setDockVisible(bool vis) {
    // DockVis is the opposite of vis: it is true when the dock is hidden or on its way out.
    DockVis = !vis;
    if (!Dock) return;
    if (vis) {
        Dock->setActive(true);
        tweens().moveY(*Dock, dockPos.y, 0.25f);
    } else {
        tweens().moveY(*Dock, dockPos.y - dockSlide(), 0.25f).onComplete([this] {
            // Switched off only at the end, so that the slide out can be seen.
            Dock->setActive(false);
        });
    }
}

bool GameManager::windIsActive() const {
    bool any = false;
    for (pf::Node* w : windows) any = any || (w && w->activeSelf());
    return any;
}

void GameManager::setInfoView() {
    if (Time) Time->setActive(PlayerPrefs(ctx()).GetBool(PrefKey::TimeView));
    arrangeTopBar(widestItem_);
}

// Remembers the width so that setInfoView and showDeal can lay the bar out again when an item
// appears or goes. With fewer than two items nothing is moved.
void GameManager::arrangeTopBar(float widest) {
    widestItem_ = widest;
    if (!TopBar) return;
    std::vector<pf::Node*> items;
    for (pf::Node* n : {Score, Time, Deal, Moves}) {
        // The score and the moves keep their places while they wait for the scene's fade.
        if (n && (n == Score || n == Moves || n->activeSelf())) items.push_back(n);
    }
    const size_t n = items.size();
    if (n < 2) return;
    const float barW = TopBar->rectSize().x;
    // A deal's number has up to ten digits: its item asks for more room.
    std::vector<float> want;
    for (pf::Node* item : items) want.push_back(item == Deal ? widest * 1.35f : widest);
    // Evenly spaced where they fit: three keep the outer items where two stand, four spread
    // wider.
    const float margin = n > 3 ? 0.125f : 0.19f;
    const float step = (1.f - 2.f * margin) / static_cast<float>(n - 1);
    bool fits = true;
    // Neighbours fit when half their joint width stays within 92% of the step between centres. In
    // a bar of 1000 with three items the step is 310, so the limit is 285: plain items of 280 fit,
    // but a deal item beside one needs 329 and does not.
    for (size_t i = 0; i + 1 < n; ++i)
        fits = fits && (want[i] + want[i + 1]) * 0.5f <= barW * step * 0.92f;
    std::vector<float> centre(n), width = want;
    if (fits) {
        for (size_t i = 0; i < n; ++i) centre[i] = barW * (margin + step * static_cast<float>(i));
    } else {
        // Else side by side across the bar, all narrowed alike so that their labels shrink
        // alike.
        const float edge = barW * 0.02f, gap = barW * 0.015f;
        float total = 0.f;
        for (float w : want) total += w;
        // Never above 1, so items are only narrowed. Four items with a widest of 320 want 1392 in
        // all; a bar of 1000 leaves 915 after edges and gaps, so k is about 0.66.
        const float k =
            std::min(1.f, (barW - 2.f * edge - gap * static_cast<float>(n - 1)) / total);
        float used = 0.f;
        // The product is written back into width as it is summed.
        for (float& w : width) used += (w *= k);
        const float between = (barW - 2.f * edge - used) / static_cast<float>(n - 1);
        float x = edge;
        for (size_t i = 0; i < n; ++i) {
            centre[i] = x + width[i] * 0.5f;
            x += width[i] + between;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // A bar without a width puts the items in the middle instead of dividing by zero.
        const float a = barW > 0.f ? centre[i] / barW : 0.5f;
        items[i]->setAnchors({a, 0.5f}, {a, 0.5f});
        items[i]->setSizeDelta({width[i], items[i]->sizeDelta().y});
    }
}

void GameManager::showDeal() {
    const int64_t number = gameController ? gameController->deckNumber : 0;
    // Number 0 means there is no deal number to show. The item is switched before arranging, which
    // counts it only while it is active.
    if (Deal) Deal->setActive(number != 0);
    if (dealTxt && number != 0) dealTxt->setText("Deal " + std::to_string(number));
    arrangeTopBar(widestItem_);
}

void GameManager::update() {
    // Nobody sees the New Game icon pulse under a window: it waits there.
    const bool covered = windIsActive();
    // Acts only when the covered state changes, not on every frame.
    if (covered == iconCovered_) return;
    iconCovered_ = covered;
    if (covered) {
        newGameIconTween.pause();
    } else {
        newGameIconTween.play();
    }
}

void GameManager::destroyIconTween() {
    if (newGameIconTween == pf::Tween{}) return;
    // The pulse may stop at any size, so the icon is eased back to its normal scale.
    if (!DockIcons.empty()) tweens().scale(*DockIcons[0], pf::Vec3::one(), 0.5f);
    newGameIconTween.pause();
    newGameIconTween.kill();
}

void GameManager::setLabels() {
    if (movesTxt) movesTxt->setText("Moves : " + FormatN0(currentMoves));
    if (scoreTxt) scoreTxt->setText("Score : " + FormatN0(currentScore));
}

void GameManager::setGame() {
    // The game model has started the game (its start entry is in the histories).
    followScore(false);
    if (TopBar) TopBar->setActive(true);
    showDeal();
}

void GameManager::SetScorenMoves() {
    setLabels();
    // Later moves stop here, so one game is counted as played only once while TimerStart stays
    // set.
    if (TimerStart) return;
    PlayerPrefs(ctx()).Increment(PlayerPrefs::LevelKey(PrefKey::GamesPlayed, levelIndex()));
    if (services.timer) services.timer->StartTimer();
    TimerStart = true;
    firstMove = true;
}

void GameManager::setSM() {
    setLabels();
}

void GameManager::ShowNotification(pf::Component* owner, const std::string& text, float seconds) {
    if (!notficationBar) return;
    notbarActive = true;
    pf::CanvasGroup* bar = notficationBar;
    bar->node().setActive(true);
    pf::fade(tweens(), *bar, 1.f, 0.5f);
    if (notTxt) notTxt->setText(text);
    // The wait starts together with the fade in: with 2 seconds the bar is fully visible for about
    // 1.5 and gone after 2.5. notbarActive stays true until the fade out has ended.
    WaitExtantion::Wait(owner, seconds, [this, bar] {
        pf::fade(tweens(), *bar, 0.f, 0.5f).onComplete([this, bar] {
            bar->node().setActive(false);
            notbarActive = false;
        });
    });
}

void GameManager::onApplicationPause(bool paused) {
    // A paused app can be ended by the system without a quit call, so a pending win is recorded
    // here already.
    if (paused && winPending() && winWindow) winWindow->recordWin();
}

void GameManager::onApplicationQuit() {
    // A game won in its last seconds before the win window counts as won, not lost.
    if (winPending() && winWindow) winWindow->recordWin();
    // A deal left before its first move was never counted as played, so it is not counted as lost
    // either.
    if (firstMove && !GameWin) {
        PlayerPrefs(ctx()).Increment(PlayerPrefs::LevelKey(PrefKey::GamesLost, levelIndex()));
        Streaks::lost(PlayerPrefs(ctx()), levelIndex());
    }
}

}  // namespace tf
