#pragma once

#include <cstdint>
#include <string>

#include "assist/popup_window.h"
#include "state/game_services.h"

namespace pf {
class Node;
class Text;
}  // namespace pf

namespace tf {

class PlayerPrefs;
class WinnableDeals;

// The only way a game begins: a fresh deal, the current deal again from its start, or the
// saved game resumed. Leaving a game that has had a move counts it as lost.
class NewGameWindow : public PopupWindow {
  public:
    static NewGameWindow* instance;
    ~NewGameWindow() override {
        if (instance == this) instance = nullptr;
    }

    pf::Text* NewGameWindowTxt = nullptr;
    pf::Node* ReplayBtn = nullptr;
    pf::Node* loadSaveGameBtn = nullptr;
    bool gameShuffled = false;
    // The deal on the table, by number; the New Deal button's caption; and the certified
    // deals New Deal takes when "winnable deals only" is on.
    pf::Text* dealNumberTxt = nullptr;
    pf::Text* newDealCaption = nullptr;
    WinnableDeals* winnableDeals = nullptr;
    GameServices services;

    NewGameWindow();
    void show() override;
    void gameBtn(const std::string& btn);
    // A deal chosen by its number, started as New Deal starts one.
    void dealNumber(int64_t number);
    // What a returning player's launch begins with, as the "AtStart" preference says: the
    // table as it is (0), the saved game resumed when there is one (1), or a new deal (2).
    enum AtStartChoice { kShowTable = 0, kResumeSaved = 1, kNewDeal = 2 };
    static int storedAtStart(const PlayerPrefs& prefs);
    void AtStart();

    void awake() override { instance = this; }

  protected:
    void afterOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && gameArmed(); }

  private:
    void offerAdvertisement();
    void clickAndStopClock(bool newDeal, bool pressed);
    // The work of a button that starts a game; false when it started none. A start nobody
    // pressed for (the launch's) neither clicks nor asks for an advertisement.
    bool startGame(const std::string& btn, bool pressed = true);
    void countAbandonedGame();
    void prepareStartedGame(bool saveGame);
    void chooseWinnableDeal();
    // A game has begun: the dock's buttons that wait for one come awake.
    void wakeDock();
};

}  // namespace tf
