/*
 * Registers the two scenes by name as factories that run only when a scene is loaded. Both share
 * one screenshot component, made by whichever scene is built first. start() runs the boot hook
 * before it loads a scene, and resize() passes a new screen size on to the game scene once that
 * exists.
 */
#include "app/game_app.h"

#include "app/boot.h"
#include "app/content_library.h"
#include "app/splash_scene.h"
#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "shell/screen_capt.h"
#include "state/game_manager.h"

namespace tf {

GameApp::GameApp(pf::Context& ctx, std::function<ContentLibrary&()> content, GameLinks links)
    : ctx_(ctx), content_(std::move(content)), links_(std::move(links)), scenes_(ctx) {
    ctx_.scenes = &scenes_;
    scenes_.registerScene("Splash", [this](pf::Context& c) {
        auto scene = SplashScene::build(c);
        addScreenCapt(*scene);
        return scene;
    });
    scenes_.registerScene("GameScene", [this](pf::Context& c) {
        auto scene = std::make_unique<pf::Scene>(c, "GameScene");
        game_ = std::make_unique<GameScene>(*scene, content_(), links_);
        addScreenCapt(*scene);
        // The picture's place, in the bar under the top bar, long enough to read a path.
        GameManager* gm = game_->gameManager;
        // Set on each build, so a component kept from the splash reports to this scene's manager.
        screenCapt_->saved = [gm](const std::string& text) { gm->ShowNotification(gm, text, 4.f); };
        return scene;
    });
}

GameApp::~GameApp() {
    if (screenCapt_) screenCapt_->saved = nullptr;
    // Another GameApp may have put its own manager in the context since; that one stays.
    if (ctx_.scenes == &scenes_) ctx_.scenes = nullptr;
}

void GameApp::addScreenCapt(pf::Scene& scene) {
    // A second copy would save two pictures per press.
    if (screenCapt_) return;
    screenCapt_ = &scene.createNode("ScreenCapt").add<ScreenCapt>();
}

void GameApp::resize(int width, int height, ContentLibrary* content) {
    // A zero height would reach relayout() as a divisor.
    if (width <= 0 || height <= 0) return;
    const pf::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    if (ctx_.screenSize == size && !content) return;
    // relayout() reads the size from the context, so it is stored first.
    ctx_.screenSize = size;
    if (content) content->resize(width, height);
    if (game_) game_->relayout();
}

void GameApp::start(bool withSplash) {
    Boot::Execute(scenes_);
    scenes_.loadScene(withSplash ? "Splash" : "GameScene");
}

}  // namespace tf
