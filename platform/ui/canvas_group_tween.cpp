/*
 * Fades a canvas group through a generic float channel: captureless lambdas cast the untyped
 * target back to the group, whose setter clamps to 0..1.
 */
#include "platform/ui/canvas_group_tween.h"

#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"

namespace pf {

Tween fade(TweenEngine& tweens, CanvasGroup& group, float alpha, float duration) {
    FloatChannel c;
    c.target = &group;
    c.get = [](void* g, const char*) { return static_cast<CanvasGroup*>(g)->alpha(); };
    c.set = [](void* g, const char*, float v) { static_cast<CanvasGroup*>(g)->setAlpha(v); };
    return tweens.channel(c, alpha, duration);
}

}  // namespace pf
