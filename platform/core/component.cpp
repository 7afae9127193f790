/*
 * Runs a component's enabled state and its routines within the scene of its node. startRoutine()
 * arms a routine's wait and registers the owner, and tickRoutines() resumes those whose wait is
 * over, then arms them again. A resumed routine may start or stop routines on the same component,
 * so while ticking_ is set removal is postponed to the end of the tick.
 */
#include "platform/core/component.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace pf {

Component::~Component() {
    if (node_) node_->scene().unregisterComponent(this);
}

Scene& Component::scene() const {
    return node_->scene();
}
Context& Component::ctx() const {
    return node_->scene().ctx();
}
Time& Component::time() const {
    return node_->scene().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the callbacks, so startRoutine() called from onDisable() is refused.
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled) {
        onEnable();
    } else {
        stopAllRoutines();
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
    if (routine.done()) return;
    if (!isActiveAndEnabled()) return;  // an inactive owner cannot run routines
    scene().armRoutine(routine);
    routines_.push_back(std::move(routine));
    scene().addRoutineOwner(this);
}

void Component::stopAllRoutines() {
    if (ticking_) {
        // The routine being resumed may be the one asking; drop them once it has returned.
        for (auto& r : routines_) {
            if (r.handle()) r.handle().promise().wait = Routine::WaitKind::None;
        }
        // Routines started after this stop (by the same resume) survive it.
        stopRequested_ = true;
        // With 3 routines present and 1 started afterwards, the tick erases the first 3 and keeps
        // the last.
        stopCount_ = routines_.size();
        return;
    }
    routines_.clear();
}

size_t Component::routineCount() const {
    size_t n = 0;
    for (size_t i = stopRequested_ ? stopCount_ : 0; i < routines_.size(); ++i)
        n += routines_[i].done() ? 0 : 1;
    return n;
}

void Component::tickRoutines() {
    if (routines_.empty()) return;
    ticking_ = true;
    Scene& s = scene();
    // Routines started during the tick lie past this count and wait for the next tick.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && !stopRequested_; ++i) {
        // The handle is copied because resume() may append to routines_ and move its elements.
        Routine::Handle h = routines_[i].handle();
        if (!h || h.done() || !s.routineReady(routines_[i])) continue;
        h.resume();
        if (!stopRequested_ && !h.done()) s.armRoutine(routines_[i]);
    }
    ticking_ = false;
    if (stopRequested_) {
        stopRequested_ = false;
        routines_.erase(routines_.begin(),
                        routines_.begin() + static_cast<std::ptrdiff_t>(stopCount_));
        stopCount_ = 0;
    }
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

}  // namespace pf
