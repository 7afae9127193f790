/*
 * Keeps the typed digits as a string, entry_, which key() alters and every opening clears. Only
 * Play turns it into a number, through check(), whose returned text is either empty or the error
 * to show. A good number goes to the new-game window after this one is told to hide, and that
 * window's back key is held off while this one is open.
 */
#include "shell/deal_number_window.h"

#include "model/deck.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "shell/new_game_window.h"
#include "table/deal_deck.h"
#include "table/player_prefs.h"
#include "table/sound_manager.h"

namespace tf {

DealNumberWindow::DealNumberWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = false,
                   .pauses = false,  // the new-game window beneath has paused the table
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

std::string DealNumberWindow::check(const std::string& entry, int64_t& number) {
    number = 0;
    if (entry.empty()) return kEmpty;
    // The length test bounds the sum below: ten digits reach at most 9999999999, which needs the
    // 64-bit number. Leading zeros count towards the ten.
    if (entry.size() > static_cast<size_t>(kMaxDigits)) return kTooLarge;
    for (const char c : entry) {
        if (c < '0' || c > '9') return kEmpty;
        number = number * 10 + (c - '0');
    }
    if (number == 0) return kZero;
    if (!model::Deck::validNumber(number)) {
        number = 0;
        return kTooLarge;
    }
    return {};
}

void DealNumberWindow::beforeOpening() {
    entry_.clear();
    showEntry();
    showError({});
    if (levelTxt) {
        const std::string level = DealDeck::levelName(PlayerPrefs(ctx()).StoredLevel());
        levelTxt->setText("From 1 to 2147483647 \u00B7 " + level);
    }
    // The back key closes this window first, not the new-game window under it.
    if (newGameWindow) {
        parentCouldEscape_ = newGameWindow->canEscape;
        newGameWindow->canEscape = false;
    }
}

void DealNumberWindow::onClosed() {
    // The parent gets its back key again only if it had it at opening and is still on show.
    if (newGameWindow && parentCouldEscape_ && newGameWindow->node().activeSelf())
        newGameWindow->canEscape = true;
    parentCouldEscape_ = false;
}

void DealNumberWindow::showEntry() {
    if (entryTxt) entryTxt->setText(entry_);
    if (placeholder) placeholder->setActive(entry_.empty());
}

void DealNumberWindow::showError(const std::string& text) {
    if (!errorTxt) return;
    errorTxt->setText(text);
    errorTxt->node().setActive(!text.empty());
}

void DealNumberWindow::key(const std::string& k) {
    if (SoundManager::instance) SoundManager::instance->PlayUISfx(SoundManager::instance->click);
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
        if (entry_.size() >= static_cast<size_t>(kMaxDigits)) {
            showError(kTooLarge);
            return;
        }
        // A lone zero gives way to the next digit: 0 then 7 reads 7, and 0 then 0 stays 0.
        if (entry_ == "0") entry_.clear();
        entry_ += k;
        showEntry();
        showError({});
    } else if (k == "Erase") {
        if (!entry_.empty()) entry_.pop_back();
        showEntry();
        showError({});
    } else if (k == "Play") {
        int64_t number = 0;
        const std::string wrong = check(entry_, number);
        if (!wrong.empty()) {
            showError(wrong);
            return;
        }
        // This window closes first; dealNumber() then goes through gameBtn(), which hides the
        // new-game window as well.
        NewGameWindow* ngw = newGameWindow;
        hide();
        if (ngw) ngw->dealNumber(number);
    }
}

}  // namespace tf
