#pragma once

#include <memory>

namespace pf {
class Scene;
class Sprite;
struct Context;
}  // namespace pf

namespace tf {

class SplashManager;

// The splash scene: a table-green ground, the logo (the name over a fan of cards), the
// loading dots, the version line, and the cover that fades in and out.
class SplashScene {
public:
    static std::unique_ptr<pf::Scene> build(pf::Context& ctx);
};

}  // namespace tf
