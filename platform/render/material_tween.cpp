/*
 * Connects materials to the tween engine by filling a FloatChannel with a target pointer and
 * captureless get and set functions, then handing it over with the end value and duration. The
 * channel holds a bare pointer to the material.
 */
#include "platform/render/material_tween.h"

#include "platform/render/material.h"
#include "platform/tween/tween_engine.h"

namespace pf {

Tween fade(TweenEngine& tweens, Material& material, float alpha, float duration) {
    FloatChannel c;
    c.target = &material;
    c.get = [](void* m, const char*) { return static_cast<Material*>(m)->color().a; };
    c.set = [](void* m, const char*, float v) {
        auto* mat = static_cast<Material*>(m);
        // Reads the colour afresh at every step and replaces only alpha, so red, green and blue
        // set meanwhile survive.
        Color col = mat->color();
        col.a = v;
        mat->setColor(col);
    };
    return tweens.channel(c, alpha, duration);
}

Tween materialFloat(TweenEngine& tweens, Material& material, const char* property, float target,
                    float duration) {
    FloatChannel c;
    c.target = &material;
    // Property names are the material's own constants ("_NegativeFade"), alive for the run.
    c.name = property ? property : "";
    c.get = [](void* m, const char* name) { return static_cast<Material*>(m)->getFloat(name); };
    c.set = [](void* m, const char* name, float v) {
        static_cast<Material*>(m)->setFloat(name, v);
    };
    return tweens.channel(c, target, duration);
}

}  // namespace pf
