#pragma once

#include "app/game_scene.h"
#include "app/window_shell.h"

namespace pf {
class Node;
}

namespace tf {

class ContentLibrary;
class InfoWindow;

// Lays out the info window (the privacy statement, the keys, a thank-you) above every other
// window, and gives it to the settings that open it.
class InfoBuilder {
  public:
    InfoBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot);
    InfoWindow* build();

  private:
    GameScene& game_;
    WindowShell shell_;
};

}  // namespace tf
