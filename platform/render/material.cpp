/*
 * Looks up a material's float properties by name. The kNegativeFade name is routed to its own
 * field before the list is searched, so it must be tested first in all three methods.
 */
#include "platform/render/material.h"

namespace pf {

float Material::getFloat(std::string_view name) const {
    if (name == kNegativeFade) return negativeFade_;
    for (auto& [k, v] : floats_) {
        if (k == name) return v;
    }
    return 0.f;
}

void Material::setFloat(std::string_view name, float value) {
    if (name == kNegativeFade) {
        negativeFade_ = value;
        return;
    }
    for (auto& [k, v] : floats_) {
        if (k == name) {
            v = value;
            return;
        }
    }
    // Reached only when no entry has this name, which keeps names unique in the list.
    floats_.emplace_back(std::string(name), value);
}

bool Material::hasFloat(std::string_view name) const {
    if (name == kNegativeFade) return true;
    for (auto& [k, v] : floats_) {
        if (k == name) return true;
    }
    return false;
}

}  // namespace pf
