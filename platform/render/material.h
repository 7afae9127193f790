#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pf {

// The per-renderer material: a colour (its alpha is the opacity) and named float properties.
// "_NegativeFade" (0..1) blends the sprite toward its negative.
class Material {
public:
    static constexpr const char* kNegativeFade = "_NegativeFade";

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    bool hasFloat(std::string_view name) const;
    // Shortcut for the one property the renderer understands.
    float negativeFade() const { return negativeFade_; }

private:
    Color color_ = Color::white();
    float negativeFade_ = 0.f;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace pf
