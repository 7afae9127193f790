#pragma once

#include <functional>
#include <string>

#include "app/game_scene.h"
#include "app/ui_factory.h"
#include "app/window_shell.h"
#include "platform/core/math.h"

namespace pf {
class Button;
class CanvasGroup;
class Node;
}  // namespace pf

namespace tf {

class CardsHighlight;
class ContentLibrary;
class HintAnimation;

// Wires the hint: the pause dummy of the display, the dock's hint button, and the two switch
// windows (hint animation, card highlight) laid out in the canvas.
class HintBuilder {
  public:
    HintBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot);

    struct Built {
        HintAnimation* hintAnimation = nullptr;
        CardsHighlight* cardsHighlight = nullptr;
    };
    Built build();

    // Index of the hint button in GameManager::dockBtn.
    static constexpr int kHintDockButton = 1;

  private:
    pf::Button& switchButton(const std::string& name, pf::Node& panel, float x, float y,
                             const std::string& caption);
    // The marker: a badge that sits on the chosen button's corner.
    pf::Node& marker(pf::Node& parent);
    pf::Node& description(pf::Node& panel, float y, const std::string& text);

    void bindHintButton();
    HintAnimation* buildHintAnimation();
    CardsHighlight* buildCardsHighlight();

    GameScene& game_;
    ContentLibrary& content_;
    pf::Node& root_;
    WindowShell shell_;
    UiFactory& ui_;
};

}  // namespace tf
