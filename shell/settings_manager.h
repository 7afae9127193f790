#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "assist/popup_window.h"

namespace pf {
class Node;
class ScrollView;
class Slider;
class Sprite;
class UIImage;
}  // namespace pf

namespace tf {

class ChangeBackgroundWindow;
class ChangeCardBg;
class GameController;
class InfoWindow;
class NotificationWindow;
class TutorialManager;

// The settings window. It is the root of the small stack of windows it opens; those hand the
// top-most flag back to it when they close. Every change is stored at once; the suit level
// reaches the cards only with the next deal, everything else acts at once.
class SettingsManager : public PopupWindow {
  public:
    static SettingsManager* instance;
    ~SettingsManager() override {
        if (instance == this) instance = nullptr;
    }

    GameController* gameController = nullptr;
    NotificationWindow* notificationwindow = nullptr;
    pf::ScrollView* Sr = nullptr;
    // Element 0 is the on look, element 1 the off look of every toggle image.
    std::array<const pf::Sprite*, 2> On_Off{};
    float& startedYpos = startedYPos;
    // Element i for suit level i + 1.
    std::array<pf::UIImage*, 3> suitToggle{};
    pf::UIImage* mixedSuitToggle = nullptr;
    pf::Node* mixedSuitObj = nullptr;
    bool mixedSuit = false;
    pf::Slider* soundVolume = nullptr;
    pf::Slider* musicVolume = nullptr;
    pf::UIImage* showTimeToggle = nullptr;
    pf::UIImage* cardsHightlightToggle = nullptr;
    bool timeView = false;
    bool cardsHighlight = false;
    // "Winnable deals only": New Deal deals a deal the solver has won.
    pf::UIImage* winnableOnlyToggle = nullptr;
    bool winnableOnly = false;
    pf::Node* Selected = nullptr;
    // Element 0 for hint animation off, element 1 for on.
    std::array<pf::Node*, 2> hintBtn{};
    ChangeBackgroundWindow* changeBgWindow = nullptr;
    ChangeCardBg* changeCardBgWindow = nullptr;
    TutorialManager* tutorialWindow = nullptr;
    // The app's store page (rate) and the privacy-policy page, when the build has them.
    std::string storePageUrl;
    std::string privacyPolicyUrl;

    // The desktop's own rows: tap-to-move, the cards' speed, and the pages of words (privacy,
    // keys, thanks) in the info window.
    pf::UIImage* tapToMoveToggle = nullptr;
    bool tapToMove = true;
    // Element i for speed choice i (normal, fast, at once); the marker sits on the chosen one.
    std::array<pf::Node*, 3> speedBtn{};
    pf::Node* speedSelected = nullptr;
    std::array<pf::Node*, 3> atStartBtn{};
    pf::Node* atStartSelected = nullptr;
    // The grade Winnable Deals Only deals: element 0 any grade, then Easy, Medium, Hard.
    std::array<pf::Node*, 4> gradeBtn{};
    pf::Node* gradeSelected = nullptr;
    InfoWindow* infoWindow = nullptr;

    SettingsManager();

    void loadSettings();
    // 1 = one suit, 2 = two suits, 3 = four suits.
    void SetSuit(int suit);
    void setMixedSuit();
    void setWinnableOnly();
    // 0 any grade, 1 Easy, 2 Medium, 3 Hard.
    void setWinnableGrade(int choice);
    // "ShowTime", "CardsHightlight", or "Load" (only shows both switches).
    void SetGameInfoView(const std::string& btn);
    // 0 = off, 1 = on.
    void setHintAnimation(int hintAnimation);
    void setSoundVolume();
    void setMusicVolume();
    // "SoundVolume" or "MusicVolume".
    void saveSlider(const std::string& slider);
    // "changeBgWindow", "changeCardBgWindow" or "TutorialWindow".
    void showSettingsWindow(const std::string& window);
    // "RateBtn" or "QuitBtn".
    void footerBtn(const std::string& btn);
    void showPrivacyPolicy();
    void setTapToMove();
    // 0 normal, 1 fast, 2 at once.
    void setAnimationSpeed(int speed);
    // 0 show the table, 1 resume the saved game, 2 deal a new game (the "AtStart" preference).
    void setAtStart(int choice);
    void showKeyboardHelp();
    // What the game keeps and where (`dataDir`), and that it sends nothing.
    static std::string privacyStatement(const std::string& dataDir);

    void awake() override { instance = this; }

  protected:
    void beforeOpening() override;
    void afterOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override;

  private:
    void showToggle(pf::UIImage* image, bool on) const;
    void placeMarker(pf::Node* marker, pf::Node* target) const;
    void showInfo(const std::string& heading, const std::string& text,
                  const std::vector<std::pair<std::string, std::string>>& rows = {});
    void click() const;
};

}  // namespace tf
