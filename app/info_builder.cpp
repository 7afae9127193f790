/*
 * Builds the scrolling-free pop-up that shows either rows of keys with their actions or a block of
 * wrapped text. build() asks the shell for an empty framed window, adds labels without text and
 * hands them to the InfoWindow, which owns what they say. At the end it links window and settings
 * in both directions through the scene's settings pointer, so that pointer has to be set before
 * build() runs.
 */
#include "app/info_builder.h"

#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "shell/info_window.h"
#include "shell/settings_manager.h"

namespace tf {

InfoBuilder::InfoBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot)
    : game_(game), shell_(game, content, canvasRoot) {}

InfoWindow* InfoBuilder::build() {
    UiFactory& ui = shell_.ui();
    const pf::Vec2 size{940.f, InfoWindow::kMaxHeight};
    WindowShell::Frame f = shell_.make("InfoWindow", size, "", WindowShell::Motion::Pop);
    auto& w = f.root->add<InfoWindow>();
    shell_.attach(w, f);
    // The title is looked up by node name; if the panel has no such node, w.title is left as it
    // was.
    if (pf::Node* t = f.panel->find("Title")) w.title = t->get<pf::Text>();
    // Below the header, above the button: the columns at the top, the text under them.
    pf::Node& page = ui.fill("Page", f.panel, 60.f, 250.f, 60.f, 210.f);
    pf::Node& keys = ui.node("Keys", &page, {0.f, 1.f}, {0.f, 0.f}, {380.f, 880.f}, {0.f, 1.f});
    w.keys = &ui.label(keys, "", InfoWindow::kRowFont, pf::Color::hex(WindowShell::kGold),
                       pf::FontStyle::Bold, pf::TextAlign::Right);
    pf::Node& actions =
        ui.node("Actions", &page, {0.f, 1.f}, {410.f, 0.f}, {410.f, 880.f}, {0.f, 1.f});
    w.actions = &ui.label(actions, "", InfoWindow::kRowFont, pf::Color::hex(WindowShell::kCream),
                          pf::FontStyle::Regular, pf::TextAlign::Left);
    // Equal font size, top alignment and line spacing keep each key level with its action.
    for (pf::Text* column : {w.keys, w.actions}) {
        column->setVAlign(pf::TextVAlign::Top);
        column->setLineSpacing(1.45f);
    }
    pf::Node& body = ui.node("Body", &page, {0.5f, 1.f}, {0.f, 0.f}, {820.f, 980.f}, {0.5f, 1.f});
    w.body = &ui.label(body, "", 42.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular,
                       pf::TextAlign::Left);
    w.body->setWrap(true);
    w.body->setVAlign(pf::TextVAlign::Top);
    InfoWindow* iw = &w;
    ui.button(
        "InfoOk", f.panel, {0.5f, 0.f}, {0.f, 120.f}, {420.f, 140.f}, "OK",
        pf::Color::hex(WindowShell::kGold), [iw] { iw->hide(); }, 58.f,
        pf::Color::hex(WindowShell::kInk));
    // Without settings the window is still built and returned, only unlinked.
    if (SettingsManager* s = game_.settings) {
        s->infoWindow = iw;
        w.settingsManager = s;
    }
    return iw;
}

}  // namespace tf
