#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// The per-renderer material: a colour (its alpha is the opacity) and named float properties.
// "_NegativeFade" (0..1) lights the sprite up (a warm glow over it, 1 = fully lit). Header-only, so
// that tweens (in the core library) can drive materials.
class Material {
  public:
    static constexpr const char* kNegativeFade = "_NegativeFade";

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float getFloat(std::string_view name) const {
        if (name == kNegativeFade) return negativeFade_;
        for (auto& [k, v] : floats_) {
            if (k == name) return v;
        }
        return 0.f;
    }
    void setFloat(std::string_view name, float value) {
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
        floats_.emplace_back(std::string(name), value);
    }
    bool hasFloat(std::string_view name) const {
        if (name == kNegativeFade) return true;
        for (auto& [k, v] : floats_) {
            if (k == name) return true;
        }
        return false;
    }
    // Shortcut for the one property the renderer understands.
    float negativeFade() const { return negativeFade_; }

  private:
    Color color_ = Color::white();
    float negativeFade_ = 0.f;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace pf
