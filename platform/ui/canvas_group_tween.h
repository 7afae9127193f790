#pragma once

#include "platform/tween/tween.h"

namespace pf {

class CanvasGroup;
class TweenEngine;

// The alpha of a canvas group (and so of everything under it) tweened.
Tween fade(TweenEngine& tweens, CanvasGroup& group, float alpha, float duration);

}  // namespace pf
