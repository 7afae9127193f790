#pragma once

#include <string>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "app/window_shell.h"

namespace pf {
class Node;
}

namespace tf {

namespace art {
enum class Icon;
}

class ContentLibrary;

// Numbered deals and the solver in the scene: the solver's parts (the finder, the player of a
// winning line, the certified deals, the auto-finish), the table's buttons that ask for the
// verdict and play an endgame out, the solver window, the number pad, and the deal's number
// where a player looks for it (the new-game and win windows). Runs after the other windows are
// built, whose contents it extends.
class DealBuilder {
  public:
    DealBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot);
    void build();
    // Places and sizes the solver's button, and the auto-finish's where the spent stock lay, for
    // the screen now: at start and after a resize.
    static void placeEntry(GameScene& game);

  private:
    void buildParts();
    // A round button of the table's own tools: a disc with an icon, a caption below, below
    // every window.
    pf::Node& roundButton(const std::string& name, art::Icon icon, const std::string& caption,
                          bool gold);
    // Its size: a disc `d` across, with the caption or without.
    static void sizeRoundButton(pf::Node& entry, float d, bool caption);
    static void placeFinish(GameScene& game);
    void buildEntry();
    void buildFinish();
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
