#pragma once

#include <string>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "platform/core/math.h"

namespace pf {
class CanvasGroup;
class Node;
}  // namespace pf

namespace tf {

class ContentLibrary;
class PopupWindow;

// Lays out the modal windows inside the canvas and binds their buttons: new game, quit,
// notification, tutorial, win and no-more-moves.
class WindowBuilder {
  public:
    WindowBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot,
                  const GameLinks& links);
    void build();

    // Palette shared by every window.
    static constexpr uint32_t kPanel = 0x1c2a24;
    static constexpr uint32_t kPanelEdge = 0x2f4a3d;
    static constexpr uint32_t kGold = 0xe8b93a;
    static constexpr uint32_t kCream = 0xf6f1e3;
    static constexpr uint32_t kSecondary = 0x3b5a4b;

  private:
    struct Shell {
        pf::Node* root = nullptr;   // the window's scene object
        pf::Node* panel = nullptr;  // scaled or moved by the window
        pf::CanvasGroup* popup = nullptr;
    };
    Shell shell(const std::string& name, pf::Vec2 panelSize, const std::string& title);
    void closeButton(pf::Node& panel, std::function<void()> onClick);
    void attach(PopupWindow& window, const Shell& s);

    void buildNewGame();
    void buildQuit();
    void buildNotification();
    void buildTutorial();
    void buildWin();
    void buildNoMoreMoves();

    GameScene& game_;
    ContentLibrary& content_;
    pf::Node& root_;
    GameLinks links_;
    UiFactory ui_;
};

}  // namespace tf
