#pragma once

#include <string>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "app/window_shell.h"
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

  private:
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
    WindowShell shell_;
    UiFactory& ui_;
};

}  // namespace tf
