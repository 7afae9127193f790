#pragma once

// The one place that sees the easing library. Its headers use fixed-width integers without
// including <cstdint>, so that comes first.
#include <cstdint>
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

#include "platform/tween/tween.h"

namespace pf::easing {

// The eased progress for `t` in 0..1. The ends are exact, so that a finished tween lands on
// its target bit for bit.
inline float apply(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.f, 1.f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
    }
    return t;
}

}  // namespace pf::easing
