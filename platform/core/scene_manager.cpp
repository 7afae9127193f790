/*
 * Runs an active scene beside a persistent one and replaces the active one by name, at once or
 * over several steps. Both ways of loading make the scene with build() and end in activate(),
 * which moves the kept trees out of the old scene before destroying it. A deferred load only
 * records its name and handle; step() builds it in one call and activates it in a later one, when
 * the handle allows. Until then the old scene keeps being stepped.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace pf {

SceneManager::SceneManager(Context& ctx) : ctx_(&ctx) {}

SceneManager::~SceneManager() {
    // The active scene may hold references into the persistent one; it goes first.
    loading_.reset();
    active_.reset();
    persistent_.reset();
}

void SceneManager::registerScene(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

std::unique_ptr<Scene> SceneManager::build(const std::string& name) {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : it->second(*ctx_);
}

Scene& SceneManager::persistent() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>(*ctx_, "Persistent");
        // The active scene advances the clock, so this one must not advance it a second time in
        // the same frame.
        persistent_->setOwnsClock(false);
    }
    return *persistent_;
}

void SceneManager::keepOnSceneChange(Node& node) {
    if (persistent_ && &node.scene() == persistent_.get()) return;
    if (std::find(kept_.begin(), kept_.end(), &node) == kept_.end()) kept_.push_back(&node);
}

void SceneManager::activate(std::unique_ptr<Scene> next) {
    if (active_) {
        Scene& old = *active_;
        for (Node* n : kept_) {
            // This also skips a second marked node of a tree that has just moved, and nodes marked
            // while `next` was being built, which stay in kept_ for a later change.
            if (&n->scene() != &old) continue;
            Node* root = n;
            while (root->parent()) root = root->parent();
            old.moveTree(*root, persistent());
        }
        Scene* keep = persistent_.get();
        std::erase_if(kept_, [keep](Node* n) { return &n->scene() == keep; });
    }
    // The old scene goes before the new one starts, as its objects are discarded.
    active_.reset();
    active_ = std::move(next);
    active_->start();
}

void SceneManager::loadScene(const std::string& name) {
    std::unique_ptr<Scene> s = build(name);
    if (!s) return;
    activate(std::move(s));
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
    load_ = std::make_shared<AsyncSceneLoad>();
    loadingName_ = name;
    if (loading_) {
        Scene* dropped = loading_.get();
        // Marks are dropped while the nodes still exist, since the test reads each node's scene.
        std::erase_if(kept_, [dropped](Node* n) { return &n->scene() == dropped; });
        loading_.reset();
    }
    return load_;
}

void SceneManager::step(float unscaledDt) {
    if (active_) active_->step(unscaledDt);
    if (persistent_) {
        // persistent() makes the scene without starting it, so it is started here, ahead of its
        // step.
        persistent_->start();
        persistent_->step(unscaledDt);
    }
    if (!load_) return;
    if (!loading_) {
        loading_ = build(loadingName_);
        if (!loading_) {
            load_->isDone = true;  // nothing to load by that name
            load_.reset();
            return;
        }
        load_->progress = 0.9f;
        return;
    }
    if (!load_->allowSceneActivation) return;
    activate(std::move(loading_));
    load_->progress = 1.f;
    load_->isDone = true;
    load_.reset();
}

double SceneManager::nextFrameDue(bool* stepped) const {
    if (stepped) *stepped = false;
    if (load_) return 0.0;
    bool a = false, p = false;
    const double activeDue =
        active_ ? active_->nextFrameDue(&a) : std::numeric_limits<double>::infinity();
    const double persistentDue =
        persistent_ ? persistent_->nextFrameDue(&p) : std::numeric_limits<double>::infinity();
    // The flag comes from whichever scene is due first: with 0.5 s active and 0.2 s persistent,
    // the result is 0.2 and p. A tie takes the active scene's flag; with no scenes the result is
    // infinity.
    if (stepped) *stepped = activeDue <= persistentDue ? a : p;
    return std::min(activeDue, persistentDue);
}

void SceneManager::sendApplicationPause(bool paused) {
    if (active_) active_->sendApplicationPause(paused);
    if (persistent_) persistent_->sendApplicationPause(paused);
}

void SceneManager::sendApplicationQuit() {
    if (active_) active_->sendApplicationQuit();
    if (persistent_) persistent_->sendApplicationQuit();
}

}  // namespace pf
