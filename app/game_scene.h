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
}  // namespace pf

namespace tf {

class AdManager;
class CardsHighlight;
class DealNumberWindow;
class HintAnimation;
class ContentLibrary;
class DealManager;
class EscapeWindow;
class GameController;
class GameManager;
class GarbageManager;
class HintManager;
class NewGameWindow;
class NoMoreMovesCanvas;
class NotificationWindow;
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

// Addresses that the scene's wiring settles; pages of the web the game opens.
struct GameLinks {
    std::string storePage = "https://tenfold.game/store";
    std::string privacyPolicy = "https://tenfold.game/privacy";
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
    // Numbered deals and the solver.
    SolutionFinder* solutionFinder = nullptr;
    SolutionPlayer* solutionPlayer = nullptr;
    WinnableDeals* winnableDeals = nullptr;
    SolverWindow* solverWindow = nullptr;
    DealNumberWindow* dealNumberWindow = nullptr;

    // Canvas units per table unit: the canvas spans the screen's height, the table 7.5 units.
    float unitsToCanvas() const;

  private:
    void buildWorld();
    void buildManagers();
    void buildHud();
    void buildWindows();
    void wire();

    ContentLibrary& content_;
    GameLinks links_;
    pf::Node* canvasRoot_ = nullptr;
};

}  // namespace tf
