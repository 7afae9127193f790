// The scene's tween engines: the scene owns and runs them as animators; this module makes them
// and hands them out.
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"

namespace pf {

namespace {
TweenEngine& engineIn(std::unique_ptr<Animator>& slot) {
    if (!slot) slot = std::make_unique<TweenEngine>();
    return static_cast<TweenEngine&>(*slot);
}
}  // namespace

TweenEngine& Scene::tweens() const {
    return engineIn(animators_[kTweens]);
}

TweenEngine& Scene::motions() const {
    return engineIn(animators_[kMotions]);
}

TweenEngine& Component::tweens() const {
    return node().scene().tweens();
}

TweenEngine& Component::motions() const {
    return node().scene().motions();
}

}  // namespace pf
