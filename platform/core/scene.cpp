/*
 * Drives the life of a scene's components and the order of work in a frame. New components enter a
 * pending list, are awoken, move to a second list and are started; from then on step() updates
 * them, advances the animators and ticks the routines. Nodes own the components, and the scene's
 * other lists hold plain pointers that must be erased whenever a component leaves. After a step,
 * nextFrameDue() looks at the same state to tell how long the caller may wait.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pf {

Scene::Scene(Context& ctx, std::string name) : ctx_(&ctx), name_(std::move(name)) {}

Scene::~Scene() {
    // Set first, so that unregisterComponent() returns at once and the lists aren't searched for
    // each dying component.
    destroying_ = true;
    for (auto& a : animators_) {
        if (a) a->killAll();
    }
    // Components go before nodes so that no component outlives the node it points at.
    for (auto& n : nodes_) n->components_.clear();
    nodes_.clear();
}

Node& Scene::createNode(std::string name, Node* parent) {
    nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
    Node& n = *nodes_.back();
    // Passing false keeps the new node's local position and scale, so it sits relative to its
    // parent.
    if (parent) n.setParent(parent, false);
    return n;
}

Node& Scene::instantiate(const std::function<Node&(Scene&)>& factory) {
    Node& n = factory(*this);
    // live_ rather than started_: it is already true while the first start() callbacks run, so
    // nodes they instantiate are awoken at once. During the first awake pass it is false, and the
    // running loop picks them up.
    if (live_) awakePending();
    return n;
}

Node* Scene::find(const std::string& name) const {
    for (auto& n : nodes_) {
        if (n->name() == name) return n.get();
    }
    return nullptr;
}

void Scene::moveTree(Node& root, Scene& to) {
    if (&to == this || &root.scene() != this || root.parent()) return;
    std::vector<Node*> tree{&root};
    // The list grows as it is walked, level by level, until no node adds more children.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (Node* child : tree[i]->children()) tree.push_back(child);
    }
    auto inTree = [&tree](const Node* n) {
        return std::find(tree.begin(), tree.end(), n) != tree.end();
    };
    // Creation order is update order; the moved nodes keep theirs among themselves.
    for (auto& n : nodes_) {
        if (!inTree(n.get())) continue;
        n->scene_ = &to;
        for (auto& owned : n->components_) {
            Component* c = owned.get();
            const bool updates =
                std::find(updatables_.begin(), updatables_.end(), c) != updatables_.end();
            std::erase(components_, c);
            std::erase(updatables_, c);
            std::erase(routineOwners_, c);
            std::erase(pendingAwake_, c);
            std::erase(pendingStart_, c);
            to.components_.push_back(c);
            if (updates) to.updatables_.push_back(c);
            if (!c->routines_.empty()) to.routineOwners_.push_back(c);
            // A component that hasn't been awoken goes on one list only, because awakePending()
            // itself passes it on to the start list.
            if (!c->awoken_) {
                to.pendingAwake_.push_back(c);
            } else if (!c->started_) {
                to.pendingStart_.push_back(c);
            }
        }
        // Leaves a null entry behind; these are removed after the loop, since erasing here would
        // upset the iteration over nodes_.
        to.nodes_.push_back(std::move(n));
    }
    std::erase(nodes_, nullptr);
}

void Scene::registerComponent(Component* c, bool updates) {
    components_.push_back(c);
    if (updates) updatables_.push_back(c);
    pendingAwake_.push_back(c);
}

void Scene::addRoutineOwner(Component* c) {
    if (std::find(routineOwners_.begin(), routineOwners_.end(), c) == routineOwners_.end())
        routineOwners_.push_back(c);
}

void Scene::unregisterComponent(Component* c) {
    if (destroying_) return;
    std::erase(components_, c);
    std::erase(updatables_, c);
    std::erase(routineOwners_, c);
    std::erase(pendingAwake_, c);
    std::erase(pendingStart_, c);
}

void Scene::awakePending() {
    // Awake may make more components; they join the same pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->awoken_) continue;
        // Marked before the call: awake() may instantiate nodes and so run a nested pass over this
        // same list, which must skip this component.
        c->awoken_ = true;
        c->awake();
        pendingStart_.push_back(c);
    }
    pendingAwake_.clear();
}

void Scene::startPending() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_) continue;
        c->started_ = true;
        c->start();
        // Components made by start() are awoken right away, which appends them to pendingStart_,
        // so this same loop starts them too.
        if (!pendingAwake_.empty()) awakePending();
    }
    pendingStart_.clear();
}

void Scene::start() {
    if (started_) return;
    awakePending();
    live_ = true;
    startPending();
    started_ = true;
}

void Scene::step(float unscaledDt) {
    // Cleared at the start, so requests made during this step are still there when nextFrameDue()
    // is asked afterwards.
    requested_ = -1.0;
    if (!started_) start();
    if (ownsClock_) ctx_->time.advance(unscaledDt);
    awakePending();
    startPending();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->preUpdate();
    // The count is fixed beforehand, so components added by an update wait for the next frame. The
    // second test in the loop covers a list that shrinks meanwhile.
    const size_t count = updatables_.size();
    for (size_t i = 0; i < count && i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        // A component made by a frame system just above is in the list but not yet started, and
        // must not be updated before its start().
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    }
    const float dt = ctx_->time.deltaTime();
    if (Animator* motions = animators_[kMotions].get()) {
        // Infinity can't go through the multiplication below: with a dt of 0 the product would be
        // NaN.
        if (std::isinf(motionSpeed_)) {
            motions->completeAll();
        } else {
            motions->update(dt * motionSpeed_);
        }
    }
    if (Animator* tweens = animators_[kTweens].get()) tweens->update(dt);
    // Owners may start routines on others while ticking; those join the list at its end.
    for (size_t i = 0; i < routineOwners_.size(); ++i) routineOwners_[i]->tickRoutines();
    // Done after the ticking loop, so that its indices stay valid. An owner returns through
    // addRoutineOwner().
    std::erase_if(routineOwners_, [](Component* c) { return c->routines_.empty(); });
}

void Scene::requestFrameIn(double gameSeconds) {
    const double s = gameSeconds < 0.0 ? 0.0 : gameSeconds;
    // The earliest request wins: 2.0 followed by 0.5 leaves 0.5. A negative requested_ means there
    // is none yet.
    if (requested_ < 0.0 || s < requested_) requested_ = s;
}

double Scene::nextFrameDue(bool* stepped) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (stepped) *stepped = false;
    // Pending components need a step before anything else can be timed.
    if (!started_ || !pendingAwake_.empty() || !pendingStart_.empty()) return 0.0;
    double change = kNever;
    for (const auto& a : animators_) {
        if (!a) continue;
        change = std::min(change, a->nextChangeIn());
        if (change <= 0.0) return 0.0;
    }
    const Time& t = ctx_->time;
    // Game seconds become real ones at the time scale (a stopped clock never gets there).
    auto real = [&t](double gameSeconds) {
        if (gameSeconds <= 0.0) return 0.0;
        // At time scale 2, three game seconds pass in 1.5 real ones.
        return t.timeScale() > 0.f ? gameSeconds / double(t.timeScale()) : kNever;
    };
    double due = requested_ >= 0.0 ? real(requested_) : kNever;
    for (const Component* c : routineOwners_) {
        for (const Routine& r : c->routines_) {
            if (!r.handle() || r.done()) continue;
            const auto& p = r.handle().promise();
            switch (p.wait) {
                case Routine::WaitKind::Scaled:
                    due = std::min(due, real(p.until - t.time()));
                    break;
                case Routine::WaitKind::Real:
                    // Already in real seconds, so the time scale doesn't apply.
                    due = std::min(due, std::max(0.0, p.until - t.realtimeSinceStartup()));
                    break;
                case Routine::WaitKind::Frame:
                case Routine::WaitKind::Until:
                    // A flag can flip without notice, so it has to be polled every frame, just
                    // like a plain next-frame wait.
                    return 0.0;
                case Routine::WaitKind::None:
                    break;
            }
        }
    }
    const double step = real(change);
    // On a tie the other wait wins and stepped stays false. With nothing due both sides are
    // infinity, and infinity is returned.
    if (step < due) {
        if (stepped) *stepped = true;
        return step;
    }
    return due;
}

void Scene::sendApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onApplicationPause(paused);
}

void Scene::sendApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onApplicationQuit();
}

void Scene::removeFrameSystem(FrameSystem* s) {
    std::erase(systems_, s);
}

void Scene::armRoutine(Routine& r) {
    auto& p = r.handle().promise();
    // Arming again would push the end further away. A 2 second wait armed at time 10 ends at 12,
    // however often this is called.
    if (p.armed) return;
    p.armed = true;
    p.armedFrame = ctx_->time.frameCount();
    switch (p.wait) {
        case Routine::WaitKind::Scaled:
            p.until = ctx_->time.time() + p.seconds;
            break;
        case Routine::WaitKind::Real:
            p.until = ctx_->time.realtimeSinceStartup() + p.seconds;
            break;
        case Routine::WaitKind::Frame:
            p.until = static_cast<double>(ctx_->time.frameCount());
            break;
        default:
            break;
    }
}

bool Scene::routineReady(const Routine& r) const {
    const auto& p = r.handle().promise();
    // A wait begun after this frame's clock moved (from an update, or another routine) would
    // otherwise end at once when it is short enough.
    if (ctx_->time.frameCount() <= p.armedFrame) return false;
    // Small slack so that sums of frame times that should reach the end exactly do.
    constexpr double kSlack = 1e-6;
    switch (p.wait) {
        case Routine::WaitKind::Scaled:
            return ctx_->time.time() + kSlack >= p.until;
        case Routine::WaitKind::Real:
            return ctx_->time.realtimeSinceStartup() + kSlack >= p.until;
        case Routine::WaitKind::Frame:
            return static_cast<double>(ctx_->time.frameCount()) > p.until;
        case Routine::WaitKind::Until:
            // A null flag counts as fulfilled, so such a wait ends in the next frame instead of
            // hanging.
            return !p.flag || *p.flag;
        case Routine::WaitKind::None:
            return false;
    }
    return false;
}

}  // namespace pf
