/*
 * Shows the stored preferences when the window opens and writes each choice back as it is made.
 * loadSettings() fills the fields, toggles, markers and sliders; the handlers then change a field,
 * redraw it, store it and, where the running game can take it up, pass it on. isTheLastWindow is
 * lowered when another window opens over this one, and backKeyAllowed() reads it so that the back
 * key leaves the settings alone meanwhile.
 */
#include "shell/settings_manager.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/quit_service.h"
#include "platform/services/url_opener.h"
#include "platform/store/storage.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "shell/change_background_window.h"
#include "shell/change_card_bg.h"
#include "shell/info_window.h"
#include "shell/keyboard_shortcuts.h"
#include "shell/new_game_window.h"
#include "shell/notification_window.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "state/winnable_deals.h"
#include "table/animation_speed.h"
#include "table/game_controller.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"

namespace tf {

SettingsManager* SettingsManager::instance = nullptr;

SettingsManager::SettingsManager()
    : PopupWindow({.slide = true,
                   .dragGuard = true,
                   .topMost = true,
                   .pauses = true,
                   .fadeIn = 0.1f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void SettingsManager::beforeOpening() {
    if (Sr) Sr->setVerticalNormalizedPosition(1.f);
}

void SettingsManager::afterOpening() {
    loadSettings();
}

void SettingsManager::onClosed() {
    isTheLastWindow = false;
}

bool SettingsManager::backKeyAllowed() const {
    // InfoWindow and NotificationWindow test a flag of the same name on themselves, so with this
    // one lowered a press of the back key closes the page on top and not the settings beneath it.
    return canEscape && gameArmed() && isTheLastWindow;
}

void SettingsManager::showToggle(pf::UIImage* image, bool on) const {
    // The first sprite is the one for on, the second for off.
    if (image) image->setSprite(On_Off[on ? 0 : 1]);
}

void SettingsManager::click() const {
    if (SoundManager::instance) SoundManager::instance->PlayUISfx(SoundManager::instance->click);
}

void SettingsManager::loadSettings() {
    PlayerPrefs prefs(ctx());
    if (mixedSuitObj) mixedSuitObj->setActive(!gameController || gameController->level != 1);
    const int level = prefs.StoredLevel();
    // Levels count from 1 and the toggles from 0, so level 2 lights suitToggle[1] and turns the
    // others off.
    for (size_t i = 0; i < suitToggle.size(); ++i)
        showToggle(suitToggle[i], level == static_cast<int>(i) + 1);
    mixedSuit = prefs.GetInt(PrefKey::MixedSuit, 0) == 1;
    showToggle(mixedSuitToggle, mixedSuit);
    winnableOnly = prefs.GetBool(PrefKey::WinnableOnly);
    showToggle(winnableOnlyToggle, winnableOnly);
    // Stored grades run from -1 to 2 and the buttons from 0 to 3, one higher: grade 2 marks button
    // 3. Minus one, a missing value and anything out of range all mark button 0.
    const int grade = prefs.GetInt(PrefKey::WinnableGrade, -1);
    placeMarker(gradeSelected, gradeBtn[size_t(grade >= 0 && grade < 3 ? grade + 1 : 0)]);
    // As a player's drag would: the volumes reach the sound at once.
    if (soundVolume) soundVolume->setValue(prefs.GetFloat(PrefKey::SoundVolume));
    if (musicVolume) musicVolume->setValue(prefs.GetFloat(PrefKey::MusicVolume));
    timeView = prefs.GetInt(PrefKey::TimeView, 0) == 1;
    cardsHighlight = prefs.GetInt(PrefKey::CardsHighlight, 0) == 1;
    // Draws the two toggles from the fields just read, so it has to come after them. "Load" stores
    // nothing.
    SetGameInfoView("Load");
    // This is the handler the buttons use, so opening the window also writes the value back and
    // hands it to the game manager. Anything stored other than 1 becomes 0.
    setHintAnimation(prefs.GetInt(PrefKey::HintAnimation, 0) == 1 ? 1 : 0);
    tapToMove = prefs.GetInt(PrefKey::TapToMove, 1) == 1;
    showToggle(tapToMoveToggle, tapToMove);
    placeMarker(speedSelected, speedBtn[size_t(AnimationSpeed::stored(prefs))]);
    placeMarker(atStartSelected, atStartBtn[size_t(NewGameWindow::storedAtStart(prefs))]);
}

void SettingsManager::placeMarker(pf::Node* marker, pf::Node* target) const {
    if (!marker || !target) return;
    marker->setParent(target);
    // Set after the change of parent, so the marker lands on its target whatever that change did
    // to its position.
    marker->setPosition(target->position());
}

void SettingsManager::setTapToMove() {
    // Flips the field that loadSettings() filled, not the stored value, so the settings must have
    // been loaded before the first press. The other toggles here work the same way.
    tapToMove = !tapToMove;
    showToggle(tapToMoveToggle, tapToMove);
    PlayerPrefs(ctx()).SetInt(PrefKey::TapToMove, tapToMove ? 1 : 0);
}

void SettingsManager::setAtStart(int choice) {
    // The check guards the index into the buttons. The stored number is the button's own position,
    // which NewGameWindow reads as its AtStartChoice.
    if (choice < 0 || choice >= static_cast<int>(atStartBtn.size())) return;
    placeMarker(atStartSelected, atStartBtn[size_t(choice)]);
    PlayerPrefs(ctx()).SetInt(PrefKey::AtStart, choice);
}

void SettingsManager::setAnimationSpeed(int speed) {
    // A speed outside the known range is dropped before it can index speedBtn or reach the
    // preferences.
    if (speed < AnimationSpeed::Normal || speed > AnimationSpeed::Instant) return;
    placeMarker(speedSelected, speedBtn[size_t(speed)]);
    PlayerPrefs(ctx()).SetInt(PrefKey::AnimationSpeed, speed);
    // The preference keeps the speed for later; this call brings it to the present scene at once.
    AnimationSpeed::apply(scene(), speed);
}

void SettingsManager::showInfo(const std::string& heading, const std::string& text,
                               const std::vector<std::pair<std::string, std::string>>& rows) {
    // Has to return before the flag is lowered: with no page opened there would be nothing to
    // close and hand the top back, and the back key would stay dead.
    if (!infoWindow) return;
    // The page is top-most now; it hands the top back when it closes.
    isTheLastWindow = false;
    infoWindow->showPage(heading, text, rows);
}

void SettingsManager::showKeyboardHelp() {
    // The rows come from KeyboardShortcuts::help(), so a key added there appears on this page
    // without a change here.
    click();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const KeyboardShortcuts::Help& k : KeyboardShortcuts::help())
        rows.emplace_back(k.keys, k.action);
    showInfo("Keyboard",
             "On the table the arrows move a focus over the runs and the columns: up takes more "
             "cards, down fewer. Enter picks the run up and puts it down where the focus is. In "
             "a window, Enter presses its main button.",
             rows);
}

std::string SettingsManager::privacyStatement(const std::string& dataDir) {
    return "Tenfold keeps everything on this computer, in " + dataDir +
           ":\n\n"
           "prefs.json: your settings and statistics.\n"
           "Save.json and Recovery.json: the game in progress.\n"
           "SaveDeal.json: the numbers of your last few deals.\n"
           "WinnableDeals.json: deals the solver has won, ready for Winnable Deals Only.\n"
           "ScreenShot pictures, when you press O.\n"
           "renderer: which way of drawing suits this computer.\n"
           "A file that cannot be read is set aside under a dated name.\n\n"
           "It sends nothing anywhere: no account, no tracking, no advertising, no network at "
           "all. Delete the folder and nothing of Tenfold is left.";
}

void SettingsManager::SetSuit(int suit) {
    const bool known = suit >= 1 && suit <= 3;
    const int current = gameController ? gameController->level : 0;
    // Pressing the level already chosen stores nothing and brings up no notification. Without a
    // controller the current level is 0, so each of the three levels passes as a change.
    if (known && suit == current) return;
    PlayerPrefs prefs(ctx());
    if (known) {
        if (notificationwindow) notificationwindow->show();
        // The notification is top-most now.
        isTheLastWindow = false;
        // Mixed suits have no meaning with one suit, so level 1 hides that switch. The toggles are
        // redrawn here because loadSettings() runs only on opening: suit 3 lights the toggle at
        // index 2.
        if (mixedSuitObj) mixedSuitObj->setActive(suit != 1);
        for (size_t i = 0; i < suitToggle.size(); ++i)
            showToggle(suitToggle[i], static_cast<int>(i) == suit - 1);
        prefs.SetInt(PrefKey::ReplayBtn, 0);
    }
    prefs.SetInt(PrefKey::Level, suit);
    // The level changes while the old cards are still on the table. A loss is booked under
    // playedLevelIndex() instead, so leaving that game still counts at the level it was dealt for.
    if (gameController) gameController->level = suit;
}

void SettingsManager::setMixedSuit() {
    mixedSuit = !mixedSuit;
    showToggle(mixedSuitToggle, mixedSuit);
    // The stored value is the one NewGameWindow reads when it looks for a winnable deal; the two
    // calls below serve the game in progress.
    PlayerPrefs(ctx()).SetInt(PrefKey::MixedSuit, mixedSuit ? 1 : 0);
    if (gameManager) gameManager->MixedSuit = mixedSuit;
    // The switch acts at once, on the game in progress too.
    if (gameController) gameController->game.setMixedSuit(mixedSuit);
}

void SettingsManager::setWinnableOnly() {
    winnableOnly = !winnableOnly;
    showToggle(winnableOnlyToggle, winnableOnly);
    // Only the preference changes here; the cards on the table are left as they are.
    PlayerPrefs(ctx()).SetBool(PrefKey::WinnableOnly, winnableOnly);
}

void SettingsManager::setWinnableGrade(int choice) {
    if (choice < 0 || choice >= static_cast<int>(gradeBtn.size())) return;
    placeMarker(gradeSelected, gradeBtn[size_t(choice)]);
    // The reverse of the shift in loadSettings(): button 0 stores -1 and button 3 stores 2. Both
    // places have to change together.
    PlayerPrefs(ctx()).SetInt(PrefKey::WinnableGrade, choice - 1);
}

void SettingsManager::SetGameInfoView(const std::string& btn) {
    PlayerPrefs prefs(ctx());
    if (btn == "ShowTime") {
        timeView = !timeView;
        showToggle(showTimeToggle, timeView);
        // Stored before setInfoView() is called, because the new timeView is not handed to the
        // game manager in any other way here.
        prefs.SetInt(PrefKey::TimeView, timeView ? 1 : 0);
        if (gameManager) gameManager->setInfoView();
    } else if (btn == "CardsHightlight") {
        cardsHighlight = !cardsHighlight;
        showToggle(cardsHightlightToggle, cardsHighlight);
        prefs.SetInt(PrefKey::CardsHighlight, cardsHighlight ? 1 : 0);
        if (gameManager) {
            // Handed over before setInfoView() so that the flag is already up to date when the
            // view is set.
            gameManager->cardsHightlight = cardsHighlight;
            gameManager->setInfoView();
        }
    } else if (btn == "Load") {
        showToggle(showTimeToggle, timeView);
        showToggle(cardsHightlightToggle, cardsHighlight);
    }
}

void SettingsManager::setHintAnimation(int hintAnimation) {
    if (Selected && hintAnimation >= 0 && hintAnimation < static_cast<int>(hintBtn.size()) &&
        hintBtn[size_t(hintAnimation)]) {
        pf::Node* target = hintBtn[size_t(hintAnimation)];
        Selected->setParent(target);
        Selected->setPosition(target->position());
    }
    // The setting has two states, so any other number stops here and neither the game manager nor
    // the preferences see it.
    if (hintAnimation != 0 && hintAnimation != 1) return;
    const bool on = hintAnimation == 1;
    if (gameManager) gameManager->hintAnimation = on;
    PlayerPrefs(ctx()).SetInt(PrefKey::HintAnimation, on ? 1 : 0);
}

// Lets the slider be heard without storing anything; saveSlider() writes the preference.
void SettingsManager::setSoundVolume() {
    if (soundVolume && SoundManager::instance)
        SoundManager::instance->setSoundVolume(soundVolume->value());
}

void SettingsManager::setMusicVolume() {
    if (musicVolume && SoundManager::instance)
        SoundManager::instance->setMusicVolume(musicVolume->value());
}

void SettingsManager::saveSlider(const std::string& slider) {
    PlayerPrefs prefs(ctx());
    // The name has to match and the slider has to exist; otherwise nothing is written, and the
    // stored volume stands.
    if (slider == "SoundVolume" && soundVolume) {
        prefs.SetFloat(PrefKey::SoundVolume, soundVolume->value());
    } else if (slider == "MusicVolume" && musicVolume) {
        prefs.SetFloat(PrefKey::MusicVolume, musicVolume->value());
    }
}

void SettingsManager::showSettingsWindow(const std::string& window) {
    // Given up before the other window is shown, so that a back key press meant for that one does
    // not close the settings as well.
    isTheLastWindow = false;
    if (window == "changeBgWindow") {
        if (changeBgWindow) changeBgWindow->show();
    } else if (window == "changeCardBgWindow") {
        if (changeCardBgWindow) changeCardBgWindow->show();
    } else if (window == "TutorialWindow") {
        if (tutorialWindow) tutorialWindow->show();
    }
}

void SettingsManager::footerBtn(const std::string& btn) {
    if (btn == "QuitBtn") {
        click();
        if (ctx().quit) ctx().quit->quit();
    } else if (btn == "RateBtn") {
        click();
        // Decided once and used twice, so the page promises a browser exactly when one is about to
        // be asked for. It takes both a URL service and an address.
        const bool store = ctx().urls && !storePageUrl.empty();
        showInfo("Thank You!", std::string("Thank you for playing Tenfold. The best rating is a "
                                           "friend who plays it too.") +
                                   (store ? "\n\nThe store page opens in your browser." : ""));
        if (store) ctx().urls->open(storePageUrl);
    }
}

void SettingsManager::showPrivacyPolicy() {
    // The words standing in for a missing storage service are chosen to fit the sentence:
    // "everything on this computer, in its data folder".
    const std::string dir = ctx().storage ? ctx().storage->dataDir().string() : "its data folder";
    showInfo("Privacy", privacyStatement(dir));
    // The page inside the game is shown in any case; the browser comes on top of it when there is
    // an address to open.
    if (ctx().urls && !privacyPolicyUrl.empty()) ctx().urls->open(privacyPolicyUrl);
}

}  // namespace tf
