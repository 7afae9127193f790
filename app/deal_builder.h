#pragma once

#include <string>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "app/window_shell.h"

namespace pf {
class Node;
}

namespace tf {

class ContentLibrary;

// Numbered deals and the solver in the scene: the solver's parts (the finder, the player of a
// winning line, the certified deals), the table's button that asks for the verdict, the solver
// window, the number pad, and the deal's number where a player looks for it (the new-game and
// win windows). Runs after the other windows are built, whose contents it extends.
class DealBuilder {
  public:
    DealBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot);
    void build();
    // Sizes the solver's button and puts it above the stock for the screen's present size.
    static void placeEntry(GameScene& game);

  private:
    void buildParts();
    void buildEntry();
    void buildSolverWindow();
    void buildNumberPad();
    void extendNewGameWindow();
    void extendWinWindow();
    void wire();

    GameScene& game_;
    ContentLibrary& content_;
    pf::Node& root_;
    WindowShell shell_;
    UiFactory& ui_;
};

}  // namespace tf
