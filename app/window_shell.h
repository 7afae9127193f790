#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ui_factory.h"
#include "platform/core/math.h"

namespace pf {
class CanvasGroup;
class Node;
}  // namespace pf

namespace tf {

class ContentLibrary;
class GameScene;
class PopupWindow;

// The frame every modal window of the game shares: a dim backdrop that keeps the pointer off
// what lies beneath, a panel with its shadow, edge and titled header, and a close button; and
// the palette they are painted in.
class WindowShell {
  public:
    static constexpr uint32_t kPanel = 0x1c2a24;
    static constexpr uint32_t kPanelEdge = 0x2f4a3d;
    static constexpr uint32_t kHeader = 0x25382f;
    static constexpr uint32_t kGold = 0xe8b93a;
    static constexpr uint32_t kCream = 0xf6f1e3;
    static constexpr uint32_t kSecondary = 0x3b5a4b;
    static constexpr uint32_t kInk = 0x2a1a05;  // text on gold

    enum class Motion { Pop, Slide };
    struct Frame {
        pf::Node* root = nullptr;   // the window's scene object, inactive until it opens
        pf::Node* panel = nullptr;  // what the window scales or slides
        pf::CanvasGroup* popup = nullptr;
        float slideHeight = 0.f;  // a slide window's panel height; 0 for a pop window
    };

    WindowShell(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot);

    // A window over the canvas, listed among the game's windows. The panel waits where the
    // window's opening takes it from: scaled to nothing (pop) or below the screen (slide).
    Frame make(const std::string& name, pf::Vec2 panelSize, const std::string& title, Motion motion,
               float dim = 0.55f);
    void closeButton(pf::Node& panel, const std::string& name, std::function<void()> onClick);
    // Gives a window its panel and the managers every window talks to.
    void attach(PopupWindow& window, const Frame& frame);

    UiFactory& ui() { return ui_; }

  private:
    GameScene& game_;
    ContentLibrary& content_;
    pf::Node& root_;
    UiFactory ui_;
};

}  // namespace tf
