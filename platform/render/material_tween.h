#pragma once

#include "platform/tween/tween.h"

namespace pf {

class Material;
class TweenEngine;

// Tweens of a material: the alpha of its colour, and one of its named floats.
Tween fade(TweenEngine& tweens, Material& material, float alpha, float duration);
Tween materialFloat(TweenEngine& tweens, Material& material, const char* property, float target,
                    float duration);

}  // namespace pf
