#pragma once

#include <vector>

#include "assist/popup_window.h"

namespace pf {
class Node;
}

namespace tf {

class SettingsManager;

// How to play: a page for each suit level and one for mixed suits. Opens by itself on the
// very first run; its done button appears after four seconds of real time.
class TutorialManager : public PopupWindow {
  public:
    static TutorialManager* instance;
    ~TutorialManager() override {
        if (instance == this) instance = nullptr;
    }

    std::vector<pf::Node*> Tuts;
    pf::Node* doneBtn = nullptr;
    SettingsManager* settingsWindow = nullptr;

    TutorialManager();
    // Shows page `index` (0..Tuts.size()-1) and hides the others.
    void ShowPage(int index);
    int currentPage() const { return page_; }

    void awake() override { instance = this; }

  protected:
    void afterOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && gameArmed() && isTheLastWindow; }

  private:
    int page_ = 0;
};

}  // namespace tf
