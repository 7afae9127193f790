#pragma once

#include <string>
#include <vector>

namespace pf {
class AudioSource;
class Camera;
class Canvas;
class EventSystem;
class Node;
class Scene;
class SpriteRenderer;
class UIImage;
}  // namespace pf

namespace tf {

class AdManager;
class AutoFinish;
class CardsHighlight;
class ConfirmWindow;
class DealNumberWindow;
class HintAnimation;
class ContentLibrary;
class DealManager;
class EscapeWindow;
class GameController;
class GameManager;
class GarbageManager;
class HintManager;
class InfoWindow;
class KeyboardPlay;
class TableHover;
class KeyboardShortcuts;
class NewGameWindow;
class NoMoreMovesCanvas;
class NotificationWindow;
class PopupWindow;
class RecoveryJournal;
class SaveSystem;
class SettingsManager;
class SolutionFinder;
class SolutionPlayer;
class SolverWindow;
class SoundManager;
class Timer;
class TutorialManager;
class UndoManager;
class WinWindow;
class WinnableDeals;

// Pages of the web the game opens, when the build has them: the store page (rate), and a
// privacy page beside the game's own statement. None by default.
struct GameLinks {
    std::string storePage;
    std::string privacyPolicy;
};

// The game scene, built as a scene editor would lay it out: camera, table, columns, stock,
// completed pile, the managers, the top bar, the dock, the notification bar, the cover fade and
// every window, with the references between components set and every button bound.
class GameScene {
  public:
    // Builds into `scene` (not yet started). `content` must outlive the scene.
    GameScene(pf::Scene& scene, ContentLibrary& content, GameLinks links = {});

    pf::Scene& scene;
    pf::Camera* camera = nullptr;
    pf::Canvas* canvas = nullptr;
    pf::EventSystem* eventSystem = nullptr;
    GameController* gameController = nullptr;
    GameManager* gameManager = nullptr;
    GarbageManager* pool = nullptr;
    DealManager* dealManager = nullptr;
    UndoManager* undoManager = nullptr;
    HintManager* hintManager = nullptr;
    SaveSystem* saveSystem = nullptr;
    RecoveryJournal* recovery = nullptr;
    Timer* timer = nullptr;
    SoundManager* soundManager = nullptr;
    AdManager* adManager = nullptr;
    NewGameWindow* newGameWindow = nullptr;
    EscapeWindow* quitWindow = nullptr;
    NotificationWindow* notificationWindow = nullptr;
    TutorialManager* tutorial = nullptr;
    WinWindow* winWindow = nullptr;
    NoMoreMovesCanvas* noMoreMoves = nullptr;
    SettingsManager* settings = nullptr;
    HintAnimation* hintAnimation = nullptr;
    CardsHighlight* cardsHighlight = nullptr;
    InfoWindow* infoWindow = nullptr;
    ConfirmWindow* resetConfirm = nullptr;  // asks before the statistics are reset
    KeyboardPlay* keyboardPlay = nullptr;
    TableHover* tableHover = nullptr;
    KeyboardShortcuts* shortcuts = nullptr;
    // Numbered deals and the solver.
    SolutionFinder* solutionFinder = nullptr;
    SolutionPlayer* solutionPlayer = nullptr;
    WinnableDeals* winnableDeals = nullptr;
    SolverWindow* solverWindow = nullptr;
    AutoFinish* autoFinish = nullptr;  // plays an endgame out
    DealNumberWindow* dealNumberWindow = nullptr;

    // Canvas units per table unit: the canvas spans the screen's height, the table 7.5 units.
    float unitsToCanvas() const;

    // The screen took a new size: the table, the top bar, the dock and the windows are laid
    // out again for it (the content was painted again before).
    void relayout();

    // Where a slide window's panel of this height waits, just below the screen.
    static float belowTheScreen(const GameScene& game, float panelHeight);
    struct SlideWindow {
        PopupWindow* window = nullptr;
        pf::Node* panel = nullptr;
        float height = 0.f;
    };
    std::vector<SlideWindow> slideWindows;

    static constexpr int kDockButtons = 6;

  private:
    void buildWorld();
    void buildManagers();
    void buildHud();
    // Sizes of the top bar and the dock, which follow the table's units.
    void layoutHud();
    void buildWindows();
    void wire();
    void wireKeys();

    ContentLibrary& content_;
    GameLinks links_;
    pf::Node* canvasRoot_ = nullptr;
    struct HudButton {
        pf::Node* button = nullptr;
        pf::Node* icon = nullptr;
        pf::Node* caption = nullptr;
        pf::Node* halo = nullptr;
    };
    struct Hud {
        pf::Node* bar = nullptr;
        std::vector<pf::UIImage*> pills;
        pf::Node* dock = nullptr;
        std::vector<HudButton> buttons;
        pf::UIImage* halo = nullptr;
        pf::Node* note = nullptr;
    } hud_;
};

}  // namespace tf
