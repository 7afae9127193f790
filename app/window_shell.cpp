/*
 * Builds the frame that the modal windows share and connects it to a window component. A caller
 * first gets a Frame from make, then adds its component to the frame's root, then passes both to
 * attach, which gives the component its fade group and managers. make also records the root in
 * GameManager::windows, so the game manager must be set before the first window is made.
 */
#include "app/window_shell.h"

#include "app/content_library.h"
#include "app/game_scene.h"
#include "assist/popup_window.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "state/game_manager.h"

namespace tf {

WindowShell::WindowShell(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot)
    : game_(game), content_(content), root_(canvasRoot), ui_(game.scene) {}

WindowShell::Frame WindowShell::make(const std::string& name, pf::Vec2 panelSize,
                                     const std::string& title, Motion motion, float dim) {
    Frame f;
    pf::Node& win = ui_.fill(name, &root_);
    ui_.panel(win, pf::Color::hex(0x000000, dim)).setRaycastTarget(true);
    pf::Node& panel = ui_.node(name + "Panel", &win, {0.5f, 0.5f}, {0.f, 0.f}, panelSize);
    // The margins grow the shadow by 15 left and right, 29 below and 1 above, which amounts to a
    // spread of 15 shifted down by 14.
    pf::Node& shadow = ui_.fill("Shadow", &panel, -15.f, -29.f, -15.f, -1.f);
    ui_.panel(shadow, pf::Color::hex(0x000000, 0.35f), 64.f).setRaycastTarget(false);
    pf::Node& edge = ui_.fill("Edge", &panel, -5.f, -5.f, -5.f, -5.f);
    ui_.panel(edge, pf::Color::hex(kPanelEdge), 58.f).setRaycastTarget(false);
    pf::Node& body = ui_.fill("Body", &panel);
    ui_.panel(body, pf::Color::hex(kPanel), 54.f);
    // Taking 52 off the width leaves 26 on either side, the same as the gap above the header.
    pf::Node& header = ui_.node("Header", &panel, {0.5f, 1.f}, {0.f, -26.f},
                                {panelSize.x - 52.f, 150.f}, {0.5f, 1.f});
    ui_.panel(header, pf::Color::hex(kHeader), 40.f).setRaycastTarget(false);
    // Room on both sides keeps the title centred and clear of the close button.
    pf::Node& titleNode = ui_.fill("Title", &header, 130.f, 10.f, 130.f, 10.f);
    ui_.label(titleNode, title, 70.f, pf::Color::hex(kGold), pf::FontStyle::Black);
    f.popup = &panel.add<pf::CanvasGroup>();
    f.popup->setAlpha(0.f);
    // slideHeight doubles as the kind of motion: it stays 0 for a pop window, and attach tells the
    // two apart by it.
    if (motion == Motion::Pop) {
        panel.setLocalScale({0.f, 0.f, 0.f});
    } else {
        panel.setLocalPosition({0.f, GameScene::belowTheScreen(game_, panelSize.y), 0.f});
        f.slideHeight = panelSize.y;
    }
    win.setActive(false);
    f.root = &win;
    f.panel = &panel;
    game_.gameManager->windows.push_back(&win);
    return f;
}

void WindowShell::closeButton(pf::Node& panel, const std::string& name,
                              std::function<void()> onClick) {
    // Inside the header's right end, as far from its edge as from its top and bottom.
    pf::Node& b = ui_.node(name, &panel, {1.f, 1.f}, {-101.f, -101.f}, {96.f, 96.f});
    ui_.panel(b, pf::Color::hex(0x000000, 0.25f), 48.f);
    b.add<pf::Button>().addListener(std::move(onClick));
    pf::Node& icon = ui_.node("CloseIcon", &b, {0.5f, 0.5f}, {0.f, 0.f}, {52.f, 52.f});
    ui_.picture(icon, &content_.icons().icon(art::Icon::Close), pf::Color::hex(kCream));
}

// The managers are copied as they are now, so they have to be set in GameScene before this call.
void WindowShell::attach(PopupWindow& w, const Frame& f) {
    if (f.slideHeight > 0.f) game_.slideWindows.push_back({&w, f.panel, f.slideHeight});
    w.Popup = f.popup;
    w.gameManager = game_.gameManager;
    w.hintManager = game_.hintManager;
}

}  // namespace tf
