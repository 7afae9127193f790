#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class Node;
class Scene;
struct Context;

// A scene load in progress. Progress holds at 0.9 while activation is not allowed; the load is
// done once the new scene has replaced the active one.
struct AsyncSceneLoad {
    float progress = 0.f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The scenes of the app: the active one, one kept for the whole run beside it (objects that
// survive scene changes), and loads of others by name. A load builds its scene in the frame
// after it was asked for (the splash keeps drawing meanwhile) and switches when allowed.
class SceneManager {
  public:
    // Builds a scene, not yet started.
    using Builder = std::function<std::unique_ptr<Scene>(Context&)>;

    explicit SceneManager(Context& ctx);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(const std::string& name, Builder builder);
    // Makes `name` the active scene now (started).
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);

    Scene* active() const { return active_.get(); }
    // The scene of the objects that live for the whole run; made on first use.
    Scene& persistent();
    // Marks `node` to survive scene changes: when its scene is replaced, the tree it belongs
    // to (from its topmost parent down) moves into the persistent scene instead of going with
    // it. Marking a node twice, or one already in the persistent scene, changes nothing.
    void keepOnSceneChange(Node& node);

    // One frame: the active scene (which advances the clock), then the persistent one, then
    // the pending load's next step.
    void step(float unscaledDt);
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    // Seconds until a scene next needs a frame without input (0 while one loads).
    // `stepped`: what is due is a stepped tween's next step (see Scene::nextFrameDue).
    double nextFrameDue(bool* stepped = nullptr) const;

  private:
    std::unique_ptr<Scene> build(const std::string& name);
    // Replaces the active scene with `next` (started), keeping the marked trees of the old.
    void activate(std::unique_ptr<Scene> next);

    Context* ctx_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> loading_;
    std::string loadingName_;
    std::shared_ptr<AsyncSceneLoad> load_;
    std::vector<Node*> kept_;  // marked, not yet moved
};

}  // namespace pf
