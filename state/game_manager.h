#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "state/game_services.h"
#include "table/game_flags.h"

namespace pf {
class CanvasGroup;
class Node;
class StoreReview;
class Text;
class UIImage;
struct ReviewOperation;
}  // namespace pf

namespace tf {

class ChangeBackgroundWindow;
class ChangeCardBg;
class ChangeCardTexture;
class EscapeWindow;
class GameController;
class NewGameWindow;
class NoMoreMovesCanvas;
class SettingsManager;
class StatisticsWindow;
class TutorialManager;
class WinWindow;

// The state of the running game shared by the table and the windows: the game flags, score
// and moves with their histories, the top bar, the dock and its slide, the notification bar,
// the scene's fade-in, the launch count and review prompt, and the lost-game count on quit.
class GameManager : public GameFlags {
  public:
    std::vector<pf::Node*> windows;
    SettingsManager* settingsManager = nullptr;
    StatisticsWindow* statisticsWindow = nullptr;
    NewGameWindow* newGameWindow = nullptr;
    GameServices services;
    NoMoreMovesCanvas* noMoreMovesCanvas = nullptr;
    TutorialManager* tutorialManager = nullptr;
    WinWindow* winWindow = nullptr;
    ChangeCardBg* changeCardBg = nullptr;
    ChangeCardTexture* changeCardTexture = nullptr;
    ChangeBackgroundWindow* changeBackgroundWindow = nullptr;
    EscapeWindow* quitWindow = nullptr;
    pf::Node* TopBar = nullptr;
    pf::Node* Time = nullptr;
    pf::Node* Moves = nullptr;
    pf::Node* Score = nullptr;
    pf::Text* scoreTxt = nullptr;
    pf::Text* movesTxt = nullptr;
    pf::Node* Deal = nullptr;  // the top bar's item with the deal's number, when it has one
    pf::Text* dealTxt = nullptr;
    pf::Vec3 dockPos{};
    pf::Text* notTxt = nullptr;
    pf::CanvasGroup* notficationBar = nullptr;
    int lunchCounter = 0;
    pf::StoreReview* _reviewManager = nullptr;
    std::shared_ptr<pf::ReviewOperation> _playReviewInfo;
    pf::UIImage* Fade = nullptr;

    void setDockVisible(bool vis) override;
    bool windIsActive() const override;
    void setInfoView() override;
    void destroyIconTween() override;
    void setGame() override;
    void SetScorenMoves() override;
    void setSM() override;
    void ShowNotification(pf::Component* owner, const std::string& text,
                          float seconds = 2.f) override;

    // An integer with thousands separators ("n0"): 1250 -> "1,250", -3 -> "-3".
    static std::string FormatN0(int value);
    // How far the dock slides down when hidden: 1.5 units of the table, in canvas pixels.
    float dockSlide() const;
    // The top bar's items side by side: the score first, the moves last, the clock and the deal
    // between them when they show; as wide as `widest` canvas units where there is room.
    void arrangeTopBar(float widest);

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    pf::Routine reviewRoutine();
    void setLabels();
    int levelIndex() const;

    void showDeal();

    bool iconCovered_ = false;  // the pulse waits while a window's dim covers the dock
    float widestItem_ = 320.f;
};

}  // namespace tf
