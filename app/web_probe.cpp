/*
 * Takes a snapshot of the running app and returns it as one JSON string, changing nothing in the
 * app. It walks the active scene's components for buttons and texts, and then, only if that scene
 * is the card table, adds the columns, the stock and whether play has settled. All points pass
 * through one conversion, so a reader can click them in the page directly.
 */
#include "app/web_probe.h"

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/game_scene.h"
#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"

namespace tf {

std::string WebProbe::describe(const GameApp& app, float pixelsPerCss) {
    nlohmann::json out;
    pf::Scene* scene = app.activeScene();
    if (!scene) return "{}";
    // With 2 game pixels per CSS pixel and a height of 1600, the point (200, 1500) becomes (100,
    // 50). A ratio of zero or less counts as 1, which avoids a division by zero.
    const float k = pixelsPerCss > 0.f ? 1.f / pixelsPerCss : 1.f;
    const float height = scene->ctx().screenSize.y;
    // Game pixels (y up) to CSS pixels (y down).
    auto css = [&](pf::Vec2 p) { return nlohmann::json::array({p.x * k, (height - p.y) * k}); };
    out["scene"] = scene->name();
    const pf::EventSystem* events = pf::EventSystem::current(*scene);
    auto buttons = nlohmann::json::array();
    auto texts = nlohmann::json::array();
    for (pf::Component* c : scene->components()) {
        if (!c->node().activeInHierarchy()) continue;
        if (auto* b = dynamic_cast<pf::Button*>(c); b && b->isInteractableNow()) {
            // Only what a press where it is drawn reaches (not what a window or a fading cover
            // lies over).
            const pf::Vec2 at = b->node().worldRect().center();
            // The topmost graphic may be a child such as the caption, so descendants of the button
            // count as the button. Without an event system no button is listed.
            const pf::Graphic* top = events ? events->raycast(at) : nullptr;
            if (!top || !(&top->node() == &b->node() || top->node().isDescendantOf(&b->node())))
                continue;
            buttons.push_back(
                {{"name", b->node().name()}, {"at", css(b->node().worldRect().center())}});
        } else if (auto* t = dynamic_cast<pf::Text*>(c); t && !t->text().empty()) {
            texts.push_back(t->text());
        }
    }
    out["buttons"] = buttons;
    out["texts"] = texts;

    const GameScene* game = app.game();
    // Other scenes stop here, so a reader must expect the keys below to be absent.
    if (!game || scene != &game->scene) return out.dump();
    const GameController& gc = *game->gameController;
    auto screen = [&](pf::Vec3 world) {
        const pf::Vec3 s = game->camera->worldToScreenPoint(world);
        return css({s.x, s.y});
    };
    // No single test is enough: a held card or a pending routine can leave the tweens idle while
    // the table is still about to change.
    out["rest"] = scene->tweens().activeCount() == 0 && scene->motions().activeCount() == 0 &&
                  !gc.isRemoving && !game->undoManager->isUnDoing && !game->gameManager->isDrag &&
                  gc.routineCount() == 0 && game->undoManager->routineCount() == 0;
    auto columns = nlohmann::json::array();
    for (const Group* g : gc.groupObjectArr) {
        auto cards = nlohmann::json::array();
        for (const Poker* p : g->pokerArr) {
            // Taken by the part that no later card covers.
            const pf::Vec3 grip = p->node().position() + pf::Vec3{0.f, 0.65f * gc.card_scale, 0.f};
            cards.push_back(
                {{"rank", p->num}, {"suit", p->_type}, {"up", p->isOpen}, {"at", screen(grip)}});
        }
        // An empty column still gets its x, with an empty card list, so it can be aimed at.
        columns.push_back({{"x", screen(g->node().position())[0]}, {"cards", cards}});
    }
    out["columns"] = columns;
    out["middle"] = screen({0.f, 0.f, 0.f})[1];
    int shown = 0;
    for (const Poker* p : gc.backArr) shown += p->node().activeInHierarchy() ? 1 : 0;
    const pf::Vec3 stock = gc.backCardsContainer->transformPoint(
        {gc.back_pos_stay_x, gc.back_pos_stay_y + gc.back_stay_dis * 4.f * gc.card_scale, 0.f});
    out["stock"] = {{"shown", shown}, {"at", screen(stock)}};
    return out.dump();
}

}  // namespace tf
