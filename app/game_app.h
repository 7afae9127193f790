#pragma once

#include <functional>
#include <memory>

#include "app/game_scene.h"
#include "platform/core/scene_manager.h"

namespace pf {
class Scene;
struct Context;
}  // namespace pf

namespace tf {

class ContentLibrary;
class ScreenCapt;

// The app's scenes, the same for the desktop program and the tests: the start-up hook, the
// splash, and the game scene, loaded by name.
class GameApp {
  public:
    // `content` gives the game scene's artwork and sound when the game scene is built (the app
    // makes it then, during the splash; tests hand out one they keep).
    GameApp(pf::Context& ctx, std::function<ContentLibrary&()> content, GameLinks links = {});
    ~GameApp();

    // Runs the start-up hook, then shows the splash (which loads the game scene) or, without
    // it, the game scene at once.
    void start(bool withSplash);

    pf::SceneManager& scenes() { return scenes_; }
    pf::Scene* activeScene() const { return scenes_.active(); }
    // The game scene's wiring, once it is loaded.
    GameScene* game() const { return game_.get(); }
    // The screenshot key: made in the first scene of the run, kept through the scene changes.
    ScreenCapt* screenCapt() const { return screenCapt_; }

    // The window took a new size (pixels): the screen the scenes see, the content made for it
    // (`content`, when given: painted again, also for the size the scenes already have) and
    // the game scene laid out again. Without `content` the pictures of the last size are drawn
    // scaled.
    void resize(int width, int height, ContentLibrary* content);

  private:
    void addScreenCapt(pf::Scene& scene);

    pf::Context& ctx_;
    std::function<ContentLibrary&()> content_;
    GameLinks links_;
    std::unique_ptr<GameScene> game_;
    ScreenCapt* screenCapt_ = nullptr;
    pf::SceneManager scenes_;
};

}  // namespace tf
